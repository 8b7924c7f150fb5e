// Culling of what lies outside the view: the frustum test itself, the bounding spheres of the unit
// shapes, blob quads, and the frame builder leaving culled meshes out while blobs in view stay.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/FrameBuilder.h"
#include "app/render/PrimitiveGeometry.h"
#include "app/render/Visibility.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::PrimitiveShape;

TEST(Visibility, SpheresOutsideAnyPlaneOfTheViewAreCulledAndOnesTouchingItAreKept) {
    // GL convention: the eye at the origin looking down -Z, 90° vertical field, square, 1..100 m.
    const glm::mat4 viewProjection = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    const app::Frustum frustum = app::FrustumOf(viewProjection);
    struct Case {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool visible;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, -10}, 0.5f, true},
        {"behind the eye", {0, 0, 10}, 0.5f, false},
        {"just behind, reaching past the near plane", {0, 0, 0.2f}, 1.5f, true},
        {"far to the left", {-30, 0, -10}, 1.0f, false},
        {"far to the right", {30, 0, -10}, 1.0f, false},
        {"above", {0, 30, -10}, 1.0f, false},
        {"below", {0, -30, -10}, 1.0f, false},
        // The right plane at z = -10 is x = 10; its distance along the plane's normal is (x - 10) / √2.
        {"centre outside the right edge, surface across it", {11, 0, -10}, 1.0f, true},
        {"wholly outside the right edge", {11.6f, 0, -10}, 1.0f, false},
        {"beyond the far plane", {0, 0, -102}, 1.0f, false},
        {"across the far plane", {0, 0, -100.5f}, 1.0f, true},
        {"a huge ground around the eye", {0, -1, 0}, 500.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::SphereInFrustum(frustum, c.centre, c.radius), c.visible) << c.what;
}

TEST(Visibility, BoundingRadiusHoldsEveryVertexOfTheScaledTurnedShapeAndStaysTight) {
    const app::PrimitiveGeometry geo = app::BuildPrimitiveGeometry();
    glm::mat4 model = glm::translate(glm::mat4(1.0f), {3.0f, -2.0f, 7.0f});
    model = glm::rotate(model, 0.7f, glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f)));
    model = glm::scale(model, {2.0f, 0.5f, 3.0f});
    const glm::vec3 centre(model[3]);
    for (int shape = 0; shape < app::kPrimitiveCount; ++shape) {
        SCOPED_TRACE(shape);
        const app::MeshRange& r = geo.ranges[static_cast<size_t>(shape)];
        const float radius = app::BoundingRadius(shape, model);
        float farthest = 0.0f, farthestUnscaled = 0.0f;
        for (uint32_t i = r.firstIndex; i < r.firstIndex + r.indexCount; ++i) {
            const glm::vec3 p = geo.vertices[static_cast<size_t>(r.baseVertex) + geo.indices[i]].position;
            farthest = std::max(farthest, glm::distance(glm::vec3(model * glm::vec4(p, 1.0f)), centre));
            farthestUnscaled = std::max(farthestUnscaled, glm::length(p));
        }
        EXPECT_LE(farthest, radius * 1.0001f);
        // Exact for the unit shape scaled evenly by the longest axis.
        EXPECT_NEAR(radius, 3.0f * farthestUnscaled, 1e-3f);
    }
}

TEST(Visibility, BlobQuadsWhollyOutsideTheViewAreDroppedAndTheOthersKeptInOrder) {
    const app::Frustum frustum = app::FrustumOf(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    // Flat 2 m quads on the ground 2 m under the eye, as blob shadows lie; the number tags each quad.
    auto quad = [](glm::vec2 centre, float tag) {
        std::vector<app::EffectVertex> q;
        const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners)
            q.push_back({{centre.x + c.x, -2.0f, centre.y + c.y}, {0.0f, 0.0f, 0.0f, tag}, {c.x, c.y, 0.0f, 0.0f}});
        return q;
    };
    struct Case {
        glm::vec2 centre;  // x, z
        bool kept;
    };
    const Case cases[] = {
        {{0, -10}, true},     // ahead
        {{0, 10}, false},     // behind
        {{0, 0.5f}, false},   // under the eye, short of the near plane
        {{0, -2.5f}, true},   // straddling the bottom edge
        {{-40, -10}, false},  // far to the left
        {{10.5f, -10}, true}, // straddling the right edge
        {{0, -150}, false},   // beyond the far plane
    };
    std::vector<app::EffectVertex> quads, expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<app::EffectVertex> q = quad(cases[i].centre, static_cast<float>(i));
        quads.insert(quads.end(), q.begin(), q.end());
        if (cases[i].kept) expected.insert(expected.end(), q.begin(), q.end());
    }
    app::CullQuads(frustum, quads);
    ASSERT_EQ(quads.size(), expected.size());
    for (size_t v = 0; v < quads.size(); ++v) {
        EXPECT_EQ(quads[v].color.w, expected[v].color.w) << "vertex " << v;
        EXPECT_EQ(quads[v].position, expected[v].position) << "vertex " << v;
    }
}

engine::MeshRenderer& AddMesh(engine::Scene& scene, const char* name, PrimitiveShape shape, glm::vec3 position) {
    engine::GameObject& o = scene.CreateObject(name);
    o.transform().localPosition = position;
    auto& mesh = o.AddComponent<engine::MeshRenderer>();
    mesh.shape = shape;
    return mesh;
}

TEST(Visibility, TheFrameLeavesOutMeshesBehindTheCameraButKeepsTheBlobsInView) {
    engine::Scene scene;
    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0.0f, 3.0f, -8.0f};
    cam.transform().LookAt({0.0f, 0.5f, 0.0f});
    cam.AddComponent<engine::Camera>();
    engine::MeshRenderer& floor = AddMesh(scene, "Floor", PrimitiveShape::Plane, {0.0f, 0.0f, 0.0f});
    floor.castShadows = false;
    floor.transform().localScale = {5.0f, 1.0f, 5.0f};  // 50 m: under the box behind the camera too
    AddMesh(scene, "In front", PrimitiveShape::Sphere, {0.0f, 0.5f, 0.0f});
    AddMesh(scene, "Behind", PrimitiveShape::Box, {0.0f, 0.5f, -20.0f});
    // A raised post in front of the camera, its blob on the ground in view.
    AddMesh(scene, "Post", PrimitiveShape::Box, {0.0f, 2.5f, -3.0f}).transform().localScale = {0.5f, 4.0f, 0.5f};
    AddMesh(scene, "Glass behind", PrimitiveShape::Box, {0.0f, 0.5f, -20.0f}).material.color.w = 0.5f;

    for (const bool blobs : {true, false}) {
        SCOPED_TRACE(blobs ? "blob shadows" : "shadow map");
        app::FrameBuilder builder;
        builder.SetBlobShadows(blobs);
        app::FrameData frame;
        builder.Build(scene, 320, 240, frame);
        EXPECT_TRUE(frame.transparent.empty());
        size_t boxes = 0;
        for (int v = 0; v < app::kMeshVariantCount; ++v)
            boxes += frame.runs[static_cast<size_t>(app::RunIndex(v, app::ShapeIndex(PrimitiveShape::Box)))].count;
        // A shadow map draws casters from the sun's side, so there the box behind stays (as a caster).
        EXPECT_EQ(boxes, blobs ? 1u : 2u);
        EXPECT_EQ(frame.opaque.size(), blobs ? 3u : 4u);  // the floor, the ball, the post (and the box behind)
        if (blobs) {
            // The ball's blob and the post's (each a quad, six vertices); the box behind leaves none in view.
            EXPECT_EQ(frame.blobs.size(), 12u);
        }
    }
}

}  // namespace
