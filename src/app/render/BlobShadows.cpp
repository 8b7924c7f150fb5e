#include "app/render/BlobShadows.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kContactTolerance = 0.05f;  // a bottom this far below a top still stands on it (m)
constexpr float kLift = 0.01f;              // blobs float this far over the ground against z-fighting (m)
constexpr float kDarkness = 0.5f;           // at the centre of a blob on the ground
constexpr float kFadeHeight = 4.0f;         // blobs are gone this far above their ground (m)
constexpr float kSpread = 1.3f;             // footprint scale of a blob on the ground
constexpr float kSpreadPerMetre = 0.25f;    // ... growing with height
constexpr float kSunLean = 0.5f;            // share of the true shadow offset the blob moves by
constexpr float kMinUprightNormalY = 0.9f;  // flatter receivers only

glm::vec3 HalfExtent(engine::PrimitiveShape shape) {
    switch (shape) {
        case engine::PrimitiveShape::Capsule:
        case engine::PrimitiveShape::Cylinder: return {0.5f, 1.0f, 0.5f};
        case engine::PrimitiveShape::Plane: return {5.0f, 0.0f, 5.0f};
        default: return {0.5f, 0.5f, 0.5f};
    }
}

glm::vec3 Horizontal(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void BlobShadows::Clear() {
    casters.clear();
    receivers.clear();
}

void BlobShadows::Add(const glm::mat4& model, engine::PrimitiveShape shape, bool castsShadow) {
    const glm::vec3 half = HalfExtent(shape);
    const glm::vec3 ax = glm::vec3(model[0]) * half.x, ay = glm::vec3(model[1]) * half.y,
                    az = glm::vec3(model[2]) * half.z;
    const glm::vec3 centre(model[3]);
    const glm::vec3 extent = glm::abs(ax) + glm::abs(ay) + glm::abs(az);
    int receiver = -1;
    const bool flatTop = shape == engine::PrimitiveShape::Plane || shape == engine::PrimitiveShape::Box;
    const glm::vec3 up = glm::vec3(model[1]);
    if (flatTop && glm::dot(up, up) > 0.0f && glm::normalize(up).y > kMinUprightNormalY) {
        receivers.push_back({{centre.x - extent.x, centre.z - extent.z},
                             {centre.x + extent.x, centre.z + extent.z},
                             centre.y + extent.y});
        receiver = static_cast<int>(receivers.size()) - 1;
    }
    if (castsShadow && shape != engine::PrimitiveShape::Plane)
        casters.push_back({centre, extent, ax, az, ay, shape == engine::PrimitiveShape::Box, receiver});
}

int BlobShadows::FindGround(const Caster& caster) const {
    const float bottom = caster.centre.y - caster.halfExtent.y;
    int best = -1;
    for (size_t i = 0; i < receivers.size(); ++i) {
        if (static_cast<int>(i) == caster.receiver) continue;
        const Receiver& r = receivers[i];
        if (caster.centre.x < r.min.x || caster.centre.x > r.max.x || caster.centre.z < r.min.y ||
            caster.centre.z > r.max.y || r.top > bottom + kContactTolerance)
            continue;
        if (best < 0 || r.top > receivers[static_cast<size_t>(best)].top) best = static_cast<int>(i);
    }
    return best;
}

void BlobShadows::Build(const glm::vec3& lightDirection, std::vector<EffectVertex>& out) const {
    // Where the sun pushes a shadow per metre of height (limited for a low sun).
    const glm::vec3 lean = Horizontal(lightDirection) / std::max(-lightDirection.y, 0.35f);
    for (const Caster& c : casters) {
        const int groundIndex = FindGround(c);
        if (groundIndex < 0) continue;
        const Receiver& receiver = receivers[static_cast<size_t>(groundIndex)];
        const float ground = receiver.top;
        const float height = std::max(c.centre.y - c.halfExtent.y - ground, 0.0f);
        const float darkness = kDarkness * std::clamp(1.0f - height / kFadeHeight, 0.0f, 1.0f);
        if (darkness <= 0.0f) continue;

        // The footprint as a rectangle along the object's own horizontal axes (world axes if it has none).
        glm::vec3 u = Horizontal(c.axisX), w = Horizontal(c.axisZ);
        if (glm::dot(u, u) < 1e-8f || glm::dot(w, w) < 1e-8f) {
            u = {1.0f, 0.0f, 0.0f};
            w = {0.0f, 0.0f, 1.0f};
        }
        u = glm::normalize(u);
        w = glm::normalize(w - u * glm::dot(w, u));
        auto reach = [&](const glm::vec3& dir) {
            return std::abs(glm::dot(c.axisX, dir)) + std::abs(glm::dot(c.axisY, dir)) +
                   std::abs(glm::dot(c.axisZ, dir));
        };
        const float spread = kSpread + kSpreadPerMetre * height;
        const glm::vec3 hu = u * (reach(u) * spread), hw = w * (reach(w) * spread);
        const float centreHeight = c.centre.y - ground;
        glm::vec3 offset = lean * (centreHeight * kSunLean);
        const float maxOffset = 0.75f * std::max(glm::length(hu), glm::length(hw));
        if (glm::length(offset) > maxOffset) offset *= maxOffset / glm::length(offset);
        const glm::vec3 mid(c.centre.x + offset.x, ground + kLift, c.centre.z + offset.z);

        // Corners stay on the receiver's top: past its edge the blob would hang in the air.
        auto onTop = [&](glm::vec3 p) {
            return glm::vec3(std::clamp(p.x, receiver.min.x, receiver.max.x), p.y,
                             std::clamp(p.z, receiver.min.y, receiver.max.y));
        };
        const glm::vec4 color(0.0f, 0.0f, 0.0f, darkness);
        const float rect = c.rectangular ? 1.0f : 0.0f;
        EffectVertex a{onTop(mid - hu - hw), color, {-1.0f, -1.0f, rect, 0.0f}};
        EffectVertex b{onTop(mid + hu - hw), color, {1.0f, -1.0f, rect, 0.0f}};
        EffectVertex d{onTop(mid - hu + hw), color, {-1.0f, 1.0f, rect, 0.0f}};
        EffectVertex e{onTop(mid + hu + hw), color, {1.0f, 1.0f, rect, 0.0f}};
        out.insert(out.end(), {a, b, d, b, e, d});
    }
}

}  // namespace app
