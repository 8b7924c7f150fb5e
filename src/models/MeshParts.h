#pragma once
// The primitive pieces every procedural model and the scene's builders are made of: a material from a
// colour, a turn about the vertical, and a mesh with a local pose under a parent.
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace playscene {

engine::Material Plain(glm::vec4 color, float emission = 0.0f);
glm::quat Yaw(float degrees);

// A primitive mesh under `parent` (or at the root) with a local pose.
engine::GameObject& Mesh(engine::Scene& scene, std::string name, engine::Transform* parent,
                         engine::PrimitiveShape shape, glm::vec3 position, glm::vec3 scale,
                         const engine::Material& material);

}  // namespace playscene
