// Running along the level's solid scenery in the play scene as built: held against a fence at an angle,
// the boxer slides along it at most of its speed instead of sticking.
#include <cmath>

#include "engine/Camera.h"
#include "engine/physics/CameraRig.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/ExampleCharacterController.h"
#include "scene/PlaySceneFixture.h"

namespace {

class PlaySceneMoveTest : public PlaySceneFixture {};

TEST_F(PlaySceneMoveTest, HeldDiagonallyAgainstAFenceTheBoxerSlidesAlongIt) {
    Build();
    const float fenceX = content.layout.track.size.x * 0.5f + 0.5f;  // the fence's outer face, about
    const struct {
        const char* name;
        float side;  // which fence, from outside
    } cases[] = {{"right fence", 1.0f}, {"left fence", -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        motor->SetPosition({c.side * (fenceX + 0.8f), 0.0f, 30.0f});
        Tick(5);
        const engine::CameraRig* rig = scene->FindFirstObjectOfType<engine::CameraRig>();
        ASSERT_NE(rig, nullptr);
        // Toward the fence in the camera's terms, and forward along it.
        const glm::vec3 right = rig->Rotation() * glm::vec3(1, 0, 0);
        const float toward = -c.side * (right.x >= 0.0f ? 1.0f : -1.0f);
        const glm::vec3 start = motor->TransientPosition();
        for (int i = 0; i < 120; ++i) {
            scene->input.BeginFrame();
            scene->input.SetAxis(engine::Axis::Vertical, 1.0f);
            scene->input.SetAxis(engine::Axis::Horizontal, toward);
            scene->Tick(frame);
        }
        const glm::vec3 end = motor->TransientPosition();
        EXPECT_LT(std::abs(end.x) , fenceX + 0.8f) << "it went toward the fence";
        EXPECT_GT(std::abs(end.x), fenceX - 0.3f) << "and stayed outside it";
        EXPECT_GT(std::abs(end.z - start.z), 4.0f) << "two seconds along the fence, not stuck at it";
    }
}

// Walking straight at each place in turn, as a player holding the stick toward it would (round the lane's
// closed far end, as a player would): the bag, the pet pad, the gate, both sides of the lane, behind the
// start, the corners of the field. Sliding along what stands in the way has to bring the boxer there.
TEST_F(PlaySceneMoveTest, EveryPartOfTheLevelCanBeWalkedTo) {
    Build();
    const struct {
        const char* name;
        glm::vec3 at;
    } places[] = {{"the bag", {4.5f, 0, 5}},           {"the pet pad", {13, 0, 14}},
                  {"beside the lane", {12, 0, 45}},     {"the lane's far end, outside", {12, 0, 100}},
                  {"behind the lane", {0, 0, 108}},     {"the lane's other side", {-12, 0, 100}},
                  {"a far corner", {-26, 0, 110}},      {"before the gate", {-8, 0, 7.5f}},
                  {"behind the start", {0, 0, -10}},    {"the other far corner", {26, 0, -18}},
                  {"the start", {0, 0, 1}}};
    const engine::CameraRig* rig = scene->FindFirstObjectOfType<engine::CameraRig>();
    ASSERT_NE(rig, nullptr);
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        bool there = false;
        for (int i = 0; i < 60 * 25 && !there; ++i) {
            const glm::vec3 feet = motor->TransientPosition();
            glm::vec3 to = place.at - feet;
            to.y = 0.0f;
            there = glm::length(to) < 1.0f;
            const glm::vec3 f = rig->Rotation() * glm::vec3(0, 0, 1), r = rig->Rotation() * glm::vec3(1, 0, 0);
            const glm::vec3 forward = glm::normalize(glm::vec3(f.x, 0, f.z)), right = glm::normalize(glm::vec3(r.x, 0, r.z));
            const glm::vec3 wish = glm::length(to) > 1e-3f ? glm::normalize(to) : glm::vec3(0);
            scene->input.BeginFrame();
            scene->input.SetAxis(engine::Axis::Vertical, glm::dot(wish, forward));
            scene->input.SetAxis(engine::Axis::Horizontal, glm::dot(wish, right));
            scene->Tick(frame);
        }
        EXPECT_TRUE(there) << "stopped at " << motor->TransientPosition().x << ", " << motor->TransientPosition().z;
    }
}

TEST_F(PlaySceneMoveTest, ATreeBetweenTheCameraAndTheBoxerFadesAndComesBackWhenItIsNot) {
    Build();
    RunSeconds(0.5);
    engine::MeshRenderer* crown = nullptr;
    for (const auto& o : scene->Objects())
        if (o->name == "Crown" && o->ActiveInHierarchy()) crown = o->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(crown, nullptr);
    engine::Transform& tree = *crown->transform().Parent();
    const glm::vec3 eye = scene->MainCamera()->transform().Position();
    const glm::vec3 aim =
        scene->FindWithTag("Player")->GetComponent<ExampleCharacterController>()->CameraFollowPoint->transform().Position();
    // The crown's centre on the line of sight, halfway.
    tree.localPosition += (eye + aim) * 0.5f - crown->transform().Position();
    RunSeconds(0.5);
    EXPECT_LT(crown->material.color.w, 0.5f);
    tree.localPosition += glm::vec3(30.0f, 0.0f, 0.0f);
    RunSeconds(0.5);
    EXPECT_EQ(crown->material.color.w, 1.0f);
}

}  // namespace
