#pragma once
// Whether a mesh instance can reach the screen, worked out on the CPU before any GL call. A software
// rasteriser runs the vertex work on the game's own thread, and most of the scene's triangles belong
// to instances behind the camera or beside the view.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "app/render/EffectGeometry.h"

namespace app {

// The six planes of a view-projection's clip volume, normals pointing inwards, unit length.
using Frustum = std::array<glm::vec4, 6>;
Frustum FrustumOf(const glm::mat4& viewProjection);

// True unless the sphere lies wholly outside one of the planes.
bool SphereInFrustum(const Frustum& frustum, const glm::vec3& centre, float radius);

// Radius of the sphere around a unit shape (by ShapeIndex) scaled by its model matrix's longest axis.
float BoundingRadius(int shape, const glm::mat4& model);

// Drops the quads (six vertices each, as blob shadows come) whose corners all lie outside one plane.
void CullQuads(const Frustum& frustum, std::vector<EffectVertex>& quads);

}  // namespace app
