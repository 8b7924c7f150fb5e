// How the play scene feels to a player: the camera against a fence, the input modes side by side, holding
// the punch button.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/SystemLanguage.h"
#include "engine/physics/CameraRig.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/PlayerAttack.h"
#include "presentation/MobileInputManager.h"

namespace {

class PlaySceneFeelTest : public PlaySceneFixture {
protected:
    engine::CameraRig* Rig() { return scene->FindFirstObjectOfType<engine::CameraRig>(); }
};

TEST_F(PlaySceneFeelTest, AgainstAFenceTheCameraKeepsItsDistanceWithNothingBetweenItAndTheBoxer) {
    Build();
    const float fenceInner = content.layout.track.size.x * 0.5f;  // the fences' inner faces are at ±this
    const float radius = content.tuning.avatar.capsuleRadius;
    // Pressed against the left and the right fence, with the view turned so the camera would sit beyond
    // the fence (straight across, and at a slant).
    const struct {
        float side;
        float yawInput;  // degrees turned from facing down the lane
    } cases[] = {{1.0f, -90.0f}, {-1.0f, 90.0f}, {1.0f, -130.0f}, {-1.0f, 45.0f + 90.0f}};
    for (const auto& c : cases) {
        const glm::vec3 at{c.side * (fenceInner - radius - 0.02f), 0.05f, content.layout.track.position.z};
        motor->SetPosition(at);
        engine::CameraRig* rig = Rig();
        rig->PlanarDirection = {0.0f, 0.0f, 1.0f};
        rig->UpdateWithInput(frame, 0.0f, {c.yawInput, 0.0f, 0.0f});
        RunSeconds(1.0);  // the rig eases; within a second it has settled
        rig->PreferredDirection = {};  // (no easing back along the lane while the case is checked)

        const glm::vec3 follow = rig->FollowTransform()->Position();
        const glm::vec3 camera = rig->transform().Position();
        const float distance = glm::length(camera - follow);
        EXPECT_GE(distance, rig->MinObstructedDistance - 0.05f) << c.side << " " << c.yawInput;
        engine::QueryFilter filter;
        filter.ignoredColliders = &rig->ignoredColliders;
        engine::RaycastHit hit;
        EXPECT_FALSE(scene->Physics().Raycast(follow, (camera - follow) / distance, distance, hit, filter))
            << c.side << " " << c.yawInput << ": " << (hit.collider ? hit.collider->gameObject().name : "");
        rig->PreferredDirection = {0.0f, 0.0f, 1.0f};
    }
}

TEST_F(PlaySceneFeelTest, ZoomStillMovesTheCameraWhileItLooksOverAFence) {
    Build();
    const float fenceInner = content.layout.track.size.x * 0.5f;
    motor->SetPosition({fenceInner - content.tuning.avatar.capsuleRadius - 0.02f, 0.05f, 40.0f});
    engine::CameraRig* rig = Rig();
    rig->UpdateWithInput(frame, 0.0f, {-90.0f, 0.0f, 0.0f});
    RunSeconds(1.0);
    const float before = rig->CurrentDistance();
    rig->UpdateWithInput(frame, 1.0f, {});
    RunSeconds(0.5);
    EXPECT_GT(rig->CurrentDistance(), before + 1.0f);
}

TEST_F(PlaySceneFeelTest, WithTouchControlsOnTheMouseAndKeyboardStillPunchAndRun) {
    content.tuning.input.touchMode = true;
    Build();
    ASSERT_TRUE(MobileInputManager::Instance()->IsMobileDevice());
    PlayerAttack* attack = PlayerAttack::Instance();
    Click();
    EXPECT_EQ(attack->numClicks, 1);

    const glm::vec3 start = motor->TransientPosition();
    for (int i = 0; i < 60; ++i) {
        scene->input.BeginFrame();
        scene->input.SetAxis(engine::Axis::Vertical, 1.0f);
        scene->Tick(frame);
    }
    EXPECT_GT(glm::length(motor->TransientPosition() - start), 2.0f);
}

TEST_F(PlaySceneFeelTest, HoldingThePunchButtonKeepsPunchingAtTheCombosPace) {
    Build();
    PlayerAttack* attack = PlayerAttack::Instance();
    // Mouse (the first case) and the touch or gamepad fire button (the second), each held for a second.
    for (bool mouse : {true, false}) {
        int clicks = 0;
        double last = attack->lastClickTime;
        for (int i = 0; i < 60; ++i) {
            scene->input.BeginFrame();
            if (mouse) scene->input.SetMouseButton(engine::MouseButton::Left, true);
            else scene->input.SetJoystickButton(engine::InputButton::Fire, true);
            scene->Tick(frame);
            if (attack->lastClickTime != last) ++clicks;
            last = attack->lastClickTime;
        }
        // A press, then one every holdRepeat seconds: 0, 0.3, 0.6, 0.9.
        EXPECT_EQ(clicks, 4) << (mouse ? "mouse" : "fire button");
        scene->input.BeginFrame();
        scene->input.SetMouseButton(engine::MouseButton::Left, false);
        scene->input.SetJoystickButton(engine::InputButton::Fire, false);
        RunSeconds(2.0);
    }
}

// The first word of three or more Latin letters in `text`, or "" (numbers such as "1.5K" and "x2" are not
// words; the key names a keyboard shows are not captions).
std::string EnglishWord(const std::string& text) {
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool letter = i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
        if (letter) {
            word += text[i];
            continue;
        }
        if (word.size() >= 3 && word != "WASD" && word != "Esc") return word;
        word.clear();
    }
    return "";
}

TEST_F(PlaySceneFeelTest, UnderRussianNoCaptionOfTheSceneIsEnglish) {
    engine::SetSystemLanguageOverride("ru");
    Build();
    RunSeconds(0.5);
    std::vector<std::string> english;
    std::vector<engine::Text*> texts;
    scene->FindObjectsOfType(texts, true);  // hidden ones too: windows and moments show later
    for (const engine::Text* t : texts)
        if (!EnglishWord(t->text).empty()) english.push_back(t->gameObject().name + ": " + t->text);
    std::vector<engine::Text3D*> labels;
    scene->FindObjectsOfType(labels, true);
    for (const engine::Text3D* t : labels)
        if (!EnglishWord(t->text).empty()) english.push_back(t->gameObject().name + ": " + t->text);
    engine::SetSystemLanguageOverride(std::nullopt);
    EXPECT_TRUE(english.empty()) << ::testing::PrintToString(english);
    // The check itself: an English caption is caught, a number in notation is not.
    EXPECT_EQ(EnglishWord("NEXT LEVEL"), "NEXT");
    EXPECT_EQ(EnglishWord("+1.5K  x2  10aa"), "");
}

}  // namespace
