#pragma once
// The real play scene from the shipped content file, on a fresh data folder, settings store and progress
// record, with the analytics going to recording fakes. Shared by the scene and the bot tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "analytics/RecordingAnalytics.h"
#include "content/ContentLoader.h"
#include "content/PlayScene.h"
#include "core/NimboGame.h"
#include "core/ProgressFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/CharacterMotor.h"

class PlaySceneFixture : public ProgressFixture {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    PlaySceneFixture() {
        ContentLoadResult loaded = LoadContentFile(std::filesystem::path(BOXER_CONTENT_DIR) / "content.json");
        EXPECT_TRUE(loaded.Ok()) << loaded.error;
        if (loaded.Ok()) content = std::move(*loaded.data);
    }
    ~PlaySceneFixture() override { scene.reset(); }

    // Builds the scene as a loaded scene and runs its first frame.
    void Build() {
        scene = std::make_unique<engine::Scene>();
        scene->Load([&](engine::Scene& s) { BuildPlayScene(s, content); });
        Tick();
        engine::GameObject* player = scene->FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        motor.Reset(player->GetComponent<engine::CharacterMotor>());
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene->input.BeginFrame();
            scene->Tick(frame);
        }
    }
    void RunSeconds(double seconds) { Tick(static_cast<int>(seconds / frame + 0.5)); }

    // One left click: pressed in one frame, released in the next.
    void Click() {
        scene->input.BeginFrame();
        scene->input.SetMouseButton(engine::MouseButton::Left, true);
        scene->Tick(frame);
        scene->input.BeginFrame();
        scene->input.SetMouseButton(engine::MouseButton::Left, false);
        scene->Tick(frame);
    }

    ScopedRecordingAnalytics analytics;
    ContentData content;
    std::unique_ptr<engine::Scene> scene;
    engine::Ref<engine::CharacterMotor> motor;
};
