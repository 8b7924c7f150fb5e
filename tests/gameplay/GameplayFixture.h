#pragma once
// Small play scenes for the combat and progression tests, built the way the content builder wires the
// real one: the service object, the analytics pair (recording fakes), the restart broadcast with the
// avatar's motor, the statistics hub with its counters, and on request the bag, a row of two walls with
// three levels of data, the gate, the finish line and the return trigger. Every test gets a fresh data
// folder, settings store, progress record and analytics journal.
//
// Layout (the run goes along +z): avatar at the origin; punch point (0,1,45), bag (0,1,47), walls at
// (±3,1,50); finish trigger at z = 100, gate trigger at z = 200, return trigger at z = −100.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "analytics/AnalyticsBootstrap.h"
#include "analytics/AnalyticsEventLogger.h"
#include "analytics/RecordingAnalytics.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AttackOverlapSphere.h"
#include "gameplay/BackMoveLevel.h"
#include "gameplay/CupFinish.h"
#include "gameplay/EffectCupText.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/Level.h"
#include "gameplay/LevelSpawner.h"
#include "gameplay/LevelWallData.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "gameplay/PunchingBag.h"
#include "gameplay/UpdateAll.h"
#include "gameplay/Wall.h"
#include "pets/PetManager.h"
#include "pets/SaveLoadPetManager.h"
#include "tutorial/Tutorial.h"

namespace gameplay_test {

constexpr float frame = 1.0f / 60.0f;  // one frame, one fixed physics step

const glm::vec3 punchPoint{0.0f, 1.0f, 45.0f};
const glm::vec3 bagPosition{0.0f, 1.0f, 47.0f};
const glm::vec3 wallPositions[2] = {{-3.0f, 1.0f, 50.0f}, {3.0f, 1.0f, 50.0f}};
const glm::vec3 finishPosition{0.0f, 1.0f, 100.0f};
const glm::vec3 gatePosition{0.0f, 1.0f, 200.0f};
const glm::vec3 returnPosition{0.0f, 1.0f, -100.0f};
const glm::vec3 farAway{0.0f, 1.0f, -500.0f};

engine::Material WallMaterial(int level, int position);
// Three levels: cups 5, 10, 20; wall healths 100/200, 1000/2000, 10000/20000.
std::vector<LevelWallData> ThreeLevels();
engine::Text& AddText(engine::Scene& scene, const std::string& name, engine::Transform* parent = nullptr);
engine::BoxCollider& AddBox(engine::Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size,
                            bool trigger);

}  // namespace gameplay_test

// What Build adds besides the services, the avatar, the restart broadcast and the statistics hub.
struct GameplayOptions {
    bool bag = true;
    bool walls = true;
    bool gate = true;
    bool finish = true;
    bool back = true;
    bool tutorial = true;
    std::vector<int> levelOpen{10, 20, 30};
};

// The bodies live in GameplayFixture.cpp: compiled once, not again in every test file that builds a scene.
class GameplayFixture : public ::testing::Test {
protected:
    using Options = GameplayOptions;

    GameplayFixture();
    ~GameplayFixture() override;

    engine::SettingsStore& Settings();

    // Builds the scene in one creation batch, as a loaded scene, and runs its first frame.
    void Build(const Options& options = Options{});

    void Tick(int frames = 1, float dt = gameplay_test::frame);
    void RunSeconds(double seconds, float dt = gameplay_test::frame);

    // Teleports the avatar into a trigger volume and runs two frames: the contact is handed out after the
    // next physics step, and the restart it causes puts the avatar back at its start.
    void EnterTrigger(glm::vec3 at);

    // Every analytics event the list service received, by name.
    std::vector<std::string> ListEventNames() const;
    // The integer "level_number" of the list event at index i.
    int64_t LevelNumber(size_t i) const;

    engine::ScopedPlatform platform;
    ScopedRecordingAnalytics analytics;
    engine::LogCapture log;
    std::unique_ptr<engine::Scene> scene;

    // Set by Build.
    engine::Ref<NimboGame> nimbo;
    engine::Ref<AnalyticsEventLogger> logger;
    engine::Ref<UpdateAll> updateAll;
    engine::Ref<engine::CharacterMotor> player;
    engine::Ref<PetManager> pets;
    engine::Ref<SaveLoadPetManager> petSaves;
    engine::Ref<PlayerStatisticsUi> stats;
    engine::Ref<engine::Text> damageText, cupText, currentLevelText, levelText, damagePerSecText;
    engine::Ref<engine::ParticleEffect> levelUpEffect;
    engine::Ref<Tutorial> tutorial;
    engine::Ref<LevelSpawner> spawner;
    engine::Ref<Level> level;
    std::vector<engine::Ref<Wall>> walls;
    engine::Ref<CupFinish> finish;
    engine::Ref<engine::Text3D> finishText;
    engine::Ref<engine::CanvasGroup> x2Window;
    engine::Ref<engine::Text> x2CostText;
    engine::Ref<engine::Button> x2Button;
    engine::Ref<BackMoveLevel> back;
    engine::Ref<engine::GameObject> backEffect;
    engine::Ref<ExitBlock> gate;
    engine::Ref<engine::Text> gateText;
    engine::Ref<engine::GameObject> gatePanel;
    engine::Ref<engine::ParticleEffect> portal;
    engine::Ref<PunchingBag> bag;

private:
    void BuildServices(engine::Scene& s);
    void BuildPlayer(engine::Scene& s);
    void BuildStatistics(engine::Scene& s);
    void BuildWalls(engine::Scene& s);
    void BuildFinish(engine::Scene& s);
    void BuildReturn(engine::Scene& s);
    void BuildGate(engine::Scene& s, const std::vector<int>& levelOpen);
    void BuildBag(engine::Scene& s);
};
