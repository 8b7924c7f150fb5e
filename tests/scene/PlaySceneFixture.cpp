/*
 * Loads the content in the constructor and builds the scene from it only when Build is called, so
 * a test can edit `content` in between. After that, time moves only by fixed frames, each with its
 * input frame begun before the scene ticks.
 */
#include "scene/PlaySceneFixture.h"

#include <filesystem>
#include <memory>
#include <utility>

PlaySceneFixture::PlaySceneFixture() {
    ContentLoadResult loaded = LoadContentFile(std::filesystem::path(BOXER_CONTENT_DIR) / "content.json");
    EXPECT_TRUE(loaded.Ok()) << loaded.error;
    if (loaded.Ok()) content = std::move(*loaded.data);
}

// Destroys the scene while the other members still exist; member order alone would drop `motor`
// first.
PlaySceneFixture::~PlaySceneFixture() { scene.reset(); }

void PlaySceneFixture::Build() {
    scene = std::make_unique<engine::Scene>();
    scene->Load([&](engine::Scene& s) { BuildPlayScene(s, content); });
    Tick();
    engine::GameObject* player = scene->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    motor.Reset(player->GetComponent<engine::CharacterMotor>());
}

void PlaySceneFixture::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        scene->input.BeginFrame();
        scene->Tick(frame);
    }
}

// Adding 0.5 rounds to the nearest frame: 0.5 s over the float 1/60 comes to just under 30, which
// truncation alone would make 29.
void PlaySceneFixture::RunSeconds(double seconds) { Tick(static_cast<int>(seconds / frame + 0.5)); }

void PlaySceneFixture::Click() {
    scene->input.BeginFrame();
    scene->input.SetMouseButton(engine::MouseButton::Left, true);
    scene->Tick(frame);
    scene->input.BeginFrame();
    scene->input.SetMouseButton(engine::MouseButton::Left, false);
    scene->Tick(frame);
}
