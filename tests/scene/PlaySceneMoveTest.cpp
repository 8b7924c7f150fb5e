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
