#pragma once
// The real play scene from the shipped content file, on a fresh data folder, settings store and progress
// record, with the analytics going to recording fakes. Shared by the scene and the bot tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "analytics/RecordingAnalytics.h"
#include "content/ContentLoader.h"
#include "core/NimboGame.h"
#include "core/ProgressFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/CharacterMotor.h"
#include "scene/PlayScene.h"

// The bodies live in PlaySceneFixture.cpp, compiled once.
class PlaySceneFixture : public ProgressFixture {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    PlaySceneFixture();
    ~PlaySceneFixture() override;

    // Builds the scene as a loaded scene and runs its first frame.
    void Build();

    void Tick(int frames = 1);
    void RunSeconds(double seconds);

    // One left click: pressed in one frame, released in the next.
    void Click();

    ScopedRecordingAnalytics analytics;
    ContentData content;
    std::unique_ptr<engine::Scene> scene;
    engine::Ref<engine::CharacterMotor> motor;
};
