#pragma once
// Soft contact shadows for software rasterisers, where a shadow map costs more than the whole frame:
// each shadow-casting mesh leaves a blurred footprint on the flat top (plane or box) right below it,
// nudged away from the sun. Overlapping blobs darken as much as the darkest of them, not more.
#include <vector>

#include <glm/glm.hpp>

#include "app/render/EffectGeometry.h"
#include "engine/render/MeshRenderer.h"

namespace app {

class BlobShadows {
public:
    void Clear();
    // Meshes of the frame; casters leave a blob, receivers (upright planes and boxes) catch them.
    void Add(const glm::mat4& model, engine::PrimitiveShape shape, bool castsShadow);
    // One quad per caster that has ground under it. shape.xy: place in the blob (-1..1), shape.z: 1 for a
    // rectangular footprint, 0 for a round one; color.w: darkness at the centre.
    void Build(const glm::vec3& lightDirection, std::vector<EffectVertex>& out) const;

private:
    struct Caster {
        glm::vec3 centre;
        glm::vec3 halfExtent;    // of the world-space bounding box
        glm::vec3 axisX, axisZ;  // the object's own X and Z axes scaled to half its size
        glm::vec3 axisY;
        bool rectangular;
        int receiver;            // its own index in receivers, or -1
    };
    struct Receiver {
        glm::vec2 min, max;      // footprint on XZ
        float top;
    };
    // The highest receiver top under the caster's centre and not above its bottom; -1 when none.
    int FindGround(const Caster& caster) const;

    std::vector<Caster> casters;
    std::vector<Receiver> receivers;
};

}  // namespace app
