/*
 * Checks sphere overlaps, ray and sphere casts, and pairwise shape tests, often with inputs just
 * to either side of the exact contact distance, so that a hit and a near miss together pin the
 * geometry. The overlap fixture keeps its shapes at least 10 units apart, which lets one query
 * concern one shape. The cast test lines its boxes up along z instead, so that nearness, filters
 * and range decide the result. The shape test needs no scene and calls Overlaps directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace physics_test;
using engine::Collider;
using engine::Scene;

// Turned this way, a box with half extent 1 reaches √2 along x with its edge instead of 1 with its
// face.
const glm::quat yaw45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));

// A field of shapes, each far enough from the others that a query sees one at a time.
class OverlapField : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Load([&](Scene& s) {
            AddBox(s, "box", {0, 0, 0}, {2, 2, 2});
            AddBox(s, "rotatedBox", {100, 0, 0}, {2, 2, 2}, false, yaw45);
            AddSphere(s, "sphere", {10, 0, 0}, 1.0f);
            AddCapsule(s, "capsule", {20, 0, 0}, 0.5f, 3.0f);
            // The scale doubles the unit box along x, so its face lies at x = 31 rather than 30.5.
            AddBox(s, "scaledBox", {30, 0, 0}, {1, 1, 1}).transform().localScale = {2, 1, 1};
            AddBox(s, "trigger", {60, 0, 0}, {2, 2, 2}, true);
            disabled = &AddBox(s, "disabled", {40, 0, 0}, {2, 2, 2});
            inactive = &AddBox(s, "inactive", {50, 0, 0}, {2, 2, 2});
        });
        // Two different switches, both of which must hide a collider from queries: this one turns
        // off the component, the next one its whole object.
        disabled->SetEnabled(false);
        inactive->gameObject().SetActive(false);
    }

    // Returns the names sorted, so that comparisons do not depend on the order in which the query
    // reports colliders. It also checks that the returned count matches the list.
    std::vector<std::string> Names(glm::vec3 center, float radius, bool includeTriggers = true) {
        std::vector<Collider*> found{nullptr, nullptr};  // stale content: the query must clear it
        const int count = scene.Physics().OverlapSphere(center, radius, found, includeTriggers);
        EXPECT_EQ(count, static_cast<int>(found.size()));
        std::vector<std::string> names;
        for (Collider* c : found) names.push_back(c->gameObject().name);
        std::sort(names.begin(), names.end());
        return names;
    }

    Scene scene;
    engine::BoxCollider* disabled = nullptr;
    engine::BoxCollider* inactive = nullptr;
};

// One query and the single shape it is about; found tells whether that shape must be reported.
struct OverlapCase {
    const char* why;
    glm::vec3 center;
    float radius;
    bool found;
    const char* name;
};

TEST_F(OverlapField, SphereFindsExactlyTheShapesItTouches) {
    // A centre at 1 + 0.999d on every axis is 0.999 from the corner (1, 1, 1), just within radius
    // 1. A test against the box grown by the radius on each side would wrongly accept the 1.001
    // case too.
    const float d = 1.0f / std::sqrt(3.0f);  // unit step along the box's corner diagonal
    // The pairs straddle a surface by about 0.01 or less. The capsule, for example, ends at y =
    // 1.5, and a 0.45 sphere reaches down to 1.49 or 1.51. The point (101.2, 1.2) is 0.28 from
    // where an unturned corner would be, inside radius 0.3, but 0.70 from the turned face, so
    // ignoring rotation would fail there.
    const OverlapCase cases[] = {
        {"corner just inside", glm::vec3(1.0f + 0.999f * d), 1.0f, true, "box"},
        {"corner just outside", glm::vec3(1.0f + 1.001f * d), 1.0f, false, "box"},
        {"face just inside", {1.499f, 0, 0}, 0.5f, true, "box"},
        {"face just outside", {1.501f, 0, 0}, 0.5f, false, "box"},
        {"centre inside the box", {0.2f, 0.1f, 0}, 0.01f, true, "box"},
        // Rotated 45°: the edge reaches x = 100 + √2, but the face toward (1,0,1) is only 1 from the centre.
        {"rotated edge inside", {100 + 1.4142f + 0.49f, 0, 0}, 0.5f, true, "rotatedBox"},
        {"rotated edge outside", {100 + 1.4142f + 0.51f, 0, 0}, 0.5f, false, "rotatedBox"},
        {"where the unrotated corner would be", {101.2f, 0, 1.2f}, 0.3f, false, "rotatedBox"},
        {"sphere just inside", {12.49f, 0, 0}, 1.5f, true, "sphere"},
        {"sphere just outside", {12.51f, 0, 0}, 1.5f, false, "sphere"},
        {"capsule cap inside", {20, 1.94f, 0}, 0.45f, true, "capsule"},
        {"capsule cap outside", {20, 1.96f, 0}, 0.45f, false, "capsule"},
        {"capsule side inside", {20.94f, 0.5f, 0}, 0.45f, true, "capsule"},
        {"capsule side outside", {20.96f, 0.5f, 0}, 0.45f, false, "capsule"},
        {"scale stretches the box", {31.24f, 0, 0}, 0.25f, true, "scaledBox"},
        {"scale stretches the box, outside", {31.26f, 0, 0}, 0.25f, false, "scaledBox"},
        {"disabled collider", {40, 0, 0}, 3.0f, false, "disabled"},
        {"inactive object", {50, 0, 0}, 3.0f, false, "inactive"},
        {"trigger", {60, 0, 0}, 0.5f, true, "trigger"},
    };
    for (const OverlapCase& c : cases) {
        const auto names = Names(c.center, c.radius);
        const bool found = std::find(names.begin(), names.end(), c.name) != names.end();
        EXPECT_EQ(found, c.found) << c.why;
        // Also catches a query that reports a distant shape along with the expected one.
        EXPECT_LE(names.size(), 1u) << c.why;
    }
}

TEST_F(OverlapField, TriggersCanBeLeftOutAndSwitchedCollidersComeBack) {
    EXPECT_TRUE(Names({60, 0, 0}, 0.5f, false).empty());
    disabled->SetEnabled(true);
    inactive->gameObject().SetActive(true);
    // The same positions found nothing in the table above, so switching off must not have removed
    // the colliders for good.
    EXPECT_EQ(Names({40, 0, 0}, 0.5f), std::vector<std::string>{"disabled"});
    EXPECT_EQ(Names({50, 0, 0}, 0.5f), std::vector<std::string>{"inactive"});
}

TEST(PhysicsQuery, HitSphereFindsTheBagAndEveryWallInRange) {
    // The punch test: radius 5 around the fist finds every collider of the bag and the walls, triggers too.
    Scene scene;
    scene.Load([](Scene& s) {
        AddCapsule(s, "bag", {0, 1, 2}, 0.4f, 2.0f);
        AddBox(s, "wall1", {0, 1.5f, 4}, {4, 3, 0.5f});
        AddBox(s, "wall2", {0, 1.5f, 5.0f}, {4, 3, 0.5f}, true);
        AddBox(s, "wallFar", {0, 1.5f, 9}, {4, 3, 0.5f});
    });
    std::vector<Collider*> found;
    // The sphere reaches z = 5. The bag starts at 1.6, wall1 at 3.75 and the trigger wall2 at
    // 4.75, which makes three; wallFar starts at 8.75. Triggers count here because no argument
    // leaves them out.
    ASSERT_EQ(scene.Physics().OverlapSphere({0, 1, 0}, 5.0f, found), 3);
}

TEST(PhysicsQuery, RaycastHitsTheNearestSolidSurface) {
    Scene scene;
    engine::BoxCollider* near = nullptr;
    scene.Load([&](Scene& s) {
        near = &AddBox(s, "near", {0, 0, 5}, {2, 2, 2});
        AddBox(s, "far", {0, 0, 10}, {2, 2, 2});
        AddBox(s, "triggerInFront", {0, 0, 2}, {2, 2, 1}, true);
        AddBox(s, "container", {0, 0, 0}, {1, 1, 1});
        AddSphere(s, "ball", {0, 0, -6}, 1.0f);
    });
    engine::RaycastHit hit;
    ASSERT_TRUE(scene.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit));
    // The near box's front face is at 5 - 1 = 4. The container surrounds the ray's start, and a
    // shape the ray starts in does not stop it.
    EXPECT_EQ(hit.collider, near);  // the trigger and the box around the origin are not hit
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // The face at 4 lies just beyond the 3.9 range.
    EXPECT_FALSE(scene.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 3.9f, hit));
    engine::QueryFilter withTriggers;
    withTriggers.includeTriggers = true;
    ASSERT_TRUE(scene.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, withTriggers));
    // The trigger is 1 deep around z = 2, so its front is at 1.5 and it now comes before the near
    // box.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

    engine::QueryFilter skipNear;
    // The filter takes a transform, and what belongs to it is passed over; the next surface is the
    // far box at 10 - 1 = 9.
    skipNear.ignoreHierarchy = &near->transform();
    ASSERT_TRUE(scene.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, skipNear));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);

    // A sphere stops a radius short; a sphere collider is hit on its surface.
    ASSERT_TRUE(scene.Physics().SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100.0f, hit));
    // The distance is how far the sphere's centre travels: 4 - 0.5 = 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    // The direction has length 2, yet the distance comes back in world units. Half a unit off the
    // ball's axis, the surface is met √0.75 = 0.87 before its centre, at about 5.13.
    ASSERT_TRUE(scene.Physics().Raycast({0, 0.5f, 0}, {0, 0, -2}, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 6.0f - std::sqrt(1.0f - 0.25f), 1e-4f);
    // Grazing past the box's edge misses; a zero direction hits nothing.
    EXPECT_FALSE(scene.Physics().Raycast({1.01f, 0, 0}, {0, 0, 1}, 100.0f, hit, skipNear));
    EXPECT_FALSE(scene.Physics().Raycast({0, 0, 0}, {0, 0, 0}, 100.0f, hit));
}

TEST(PhysicsShape, BoxesAndCapsulesOverlapExactly) {
    using engine::Shape;
    // The last argument is half extents, so this box spans -1 to 1 on each axis.
    const Shape box = Shape::Box({0, 0, 0}, glm::mat3(1.0f), {1, 1, 1});
    // A box turned 45° reaches √2 toward the other box with its edge.
    EXPECT_TRUE(engine::Overlaps(box, Shape::Box({2.40f, 0, 0}, glm::mat3_cast(yaw45), {1, 1, 1})));
    // Contact ends at 1 + √2 = 2.414, which lies between 2.40 and 2.43.
    EXPECT_FALSE(engine::Overlaps(box, Shape::Box({2.43f, 0, 0}, glm::mat3_cast(yaw45), {1, 1, 1})));
    // The capsule's axis runs 0.4 from the face at x = 1, so a radius of 0.41 touches and 0.39
    // does not.
    EXPECT_TRUE(engine::Overlaps(box, Shape::Capsule({1.4f, -3, 0}, {1.4f, 3, 0}, 0.41f)));
    EXPECT_FALSE(engine::Overlaps(box, Shape::Capsule({1.4f, -3, 0}, {1.4f, 3, 0}, 0.39f)));
    // A capsule lying across the box's corner diagonal.
    EXPECT_TRUE(engine::Overlaps(box, Shape::Capsule({2, 2, -5}, {2, 2, 5}, 1.42f)));
    // The axis at (2, 2) is √2 = 1.414 from the box's edge at (1, 1), between the two radii.
    EXPECT_FALSE(engine::Overlaps(box, Shape::Capsule({2, 2, -5}, {2, 2, 5}, 1.40f)));
    // The sphere's centre is √(0.81 + 0.25) = 1.03 from the capsule's upper end point. The radii
    // add up to 1.05 here and to 1.00 in the miss below.
    EXPECT_TRUE(engine::Overlaps(Shape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), Shape::Sphere({0.9f, 2.5f, 0}, 0.55f)));
    EXPECT_FALSE(engine::Overlaps(Shape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), Shape::Sphere({0.9f, 2.5f, 0}, 0.5f)));
}

}  // namespace
