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

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "analytics/AnalyticsBootstrap.h"
#include "analytics/AnalyticsEventLogger.h"
#include "analytics/RecordingAnalytics.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/SystemLanguage.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMotor.h"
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

inline engine::Material WallMaterial(int level, int position) {
    engine::Material material;
    material.color = glm::vec4(0.1f * static_cast<float>(level), 0.2f * static_cast<float>(position), 0.5f, 1.0f);
    material.textureId = "brick_" + std::to_string(level) + "_" + std::to_string(position);
    return material;
}

// Three levels: cups 5, 10, 20; wall healths 100/200, 1000/2000, 10000/20000.
inline std::vector<LevelWallData> ThreeLevels() {
    std::vector<LevelWallData> levels;
    const double cups[3] = {5, 10, 20};
    for (int n = 1; n <= 3; ++n) {
        LevelWallData data;
        data.cup = AlphabeticNotation(cups[n - 1]);
        const double base = n == 1 ? 100.0 : (n == 2 ? 1000.0 : 10000.0);
        data.healthStart = {AlphabeticNotation(base), AlphabeticNotation(2 * base)};
        data.materials = {WallMaterial(n, 0), WallMaterial(n, 1)};
        data.wall = [](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& model = s.CreateObject("WallModel", parent);
            model.AddComponent<engine::MeshRenderer>();
            return model;
        };
        levels.push_back(std::move(data));
    }
    return levels;
}

inline engine::Text& AddText(engine::Scene& scene, const std::string& name, engine::Transform* parent = nullptr) {
    return scene.CreateObject(name, parent).AddComponent<engine::Text>();
}

inline engine::BoxCollider& AddBox(engine::Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size,
                                   bool trigger) {
    engine::GameObject& go = scene.CreateObject(name);
    go.transform().localPosition = position;
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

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

class GameplayFixture : public ::testing::Test {
protected:
    using Options = GameplayOptions;

    GameplayFixture() {
        NimboGame::savesData = SavesNB{};
        NimboGame::EnvironmentData = JsonEnvironmentData{};
        engine::SetSystemLanguageOverride("en");  // ScopedPlatform puts the previous one back
    }
    ~GameplayFixture() override {
        scene.reset();
        NimboGame::savesData = SavesNB{};
        NimboGame::EnvironmentData = JsonEnvironmentData{};
    }

    engine::SettingsStore& Settings() { return engine::Platform::Current().Settings(); }

    // Builds the scene in one creation batch, as a loaded scene, and runs its first frame.
    void Build(const Options& options = Options{}) {
        scene = std::make_unique<engine::Scene>();
        walls.clear();
        scene->Load([&](engine::Scene& s) {
            BuildServices(s);
            BuildPlayer(s);
            BuildStatistics(s);
            if (options.tutorial) tutorial = &s.CreateObject("Tutorial").AddComponent<Tutorial>();
            if (options.walls) BuildWalls(s);
            if (options.finish) BuildFinish(s);
            if (options.back) BuildReturn(s);
            if (options.gate) BuildGate(s, options.levelOpen);
            if (options.bag) BuildBag(s);
        });
        Tick();
    }

    void Tick(int frames = 1, float dt = gameplay_test::frame) {
        for (int i = 0; i < frames; ++i) scene->Tick(dt);
    }
    void RunSeconds(double seconds, float dt = gameplay_test::frame) {
        const double until = scene->time.time + seconds;
        while (scene->time.time + 1e-9 < until) scene->Tick(dt);
    }

    // Teleports the avatar into a trigger volume and runs two frames: the contact is handed out after the
    // next physics step, and the restart it causes puts the avatar back at its start.
    void EnterTrigger(glm::vec3 at) {
        player->SetPosition(at);
        Tick(2);
    }

    // Every analytics event the list service received, by name.
    std::vector<std::string> ListEventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics.list.events) names.push_back(e.name);
        return names;
    }
    // The integer "level_number" of the list event at index i.
    int64_t LevelNumber(size_t i) const {
        for (const auto& p : analytics.list.events.at(i).parameters)
            if (p.name == "level_number") return std::get<int64_t>(p.value);
        return -1;
    }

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
    void BuildServices(engine::Scene& s) {
        nimbo = &s.CreateObject("NimboGame").AddComponent<NimboGame>();
        logger = &s.CreateObject("Analytics").AddComponent<AnalyticsEventLogger>();
        s.CreateObject("AnalyticsBootstrap").AddComponent<AnalyticsBootstrap>();
        engine::GameObject& managers = s.CreateObject("PetManagers");
        pets = &managers.AddComponent<PetManager>();
        petSaves = &managers.AddComponent<SaveLoadPetManager>();
    }

    void BuildPlayer(engine::Scene& s) {
        engine::GameObject& avatar = s.CreateObject("Player");
        avatar.tag = "Player";
        avatar.AddComponent<engine::CapsuleCollider>();
        player = &avatar.AddComponent<engine::CharacterMotor>();
        updateAll = &s.CreateObject("UpdateAll").AddComponent<UpdateAll>();
        updateAll->player = player.Get();
    }

    void BuildStatistics(engine::Scene& s) {
        engine::GameObject& hud = s.CreateObject("Statistics");
        damageText = &gameplay_test::AddText(s, "DamageText", &hud.transform());
        cupText = &gameplay_test::AddText(s, "CupText", &hud.transform());
        currentLevelText = &gameplay_test::AddText(s, "CurrentLevelText", &hud.transform());
        levelText = &gameplay_test::AddText(s, "LevelText", &hud.transform());
        damagePerSecText = &gameplay_test::AddText(s, "DamagePerSecText", &hud.transform());
        levelUpEffect = &s.CreateObject("LevelUpEffect", &hud.transform()).AddComponent<engine::ParticleEffect>();
        auto& hub = hud.AddComponent<PlayerStatisticsUi>();
        hub.damageText = damageText.Get();
        hub.cupText = cupText.Get();
        hub.currentLevelText = currentLevelText.Get();
        hub.levelText = levelText.Get();
        hub.damagePerSecText = damagePerSecText.Get();
        hub.effectLevelUp = levelUpEffect.Get();
        hub.effectCupText = [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& go = scene.CreateObject("EffectCupText", parent);
            auto& effect = go.AddComponent<EffectCupText>();
            effect.text = &go.AddComponent<engine::Text>();
            effect.icon = &go.AddComponent<engine::Image>();
            effect.sprites = {"cup", "damage"};
            return go;
        };
        stats = &hub;
    }

    void BuildWalls(engine::Scene& s) {
        engine::GameObject& row = s.CreateObject("Level");
        auto& layout = row.AddComponent<Level>();
        for (int k = 0; k < 2; ++k) {
            engine::BoxCollider& box = gameplay_test::AddBox(s, "Wall" + std::to_string(k),
                                                             gameplay_test::wallPositions[k], {4, 4, 1}, false);
            engine::GameObject& point = box.gameObject();
            auto& wall = point.AddComponent<Wall>();
            engine::GameObject& barRoot = s.CreateObject("Bar", &point.transform());
            wall.canvasBar = &barRoot.AddComponent<engine::Canvas>();
            wall.canvasBar->renderMode = engine::CanvasRenderMode::WorldSpace;
            wall.bar = &s.CreateObject("Fill", &barRoot.transform()).AddComponent<engine::Image>();
            wall.healthText = &gameplay_test::AddText(s, "Health", &barRoot.transform());
            wall.effectHit = &s.CreateObject("Hit", &point.transform()).AddComponent<engine::ParticleEffect>();
            layout.pointsEnemy.emplace_back(&wall);
            walls.emplace_back(&wall);
        }
        level = &layout;
        auto& levels = s.CreateObject("LevelSpawner").AddComponent<LevelSpawner>();
        levels.level = &layout;
        levels.levelWallData = gameplay_test::ThreeLevels();
        spawner = &levels;
    }

    void BuildFinish(engine::Scene& s) {
        engine::GameObject& line =
            gameplay_test::AddBox(s, "Finish", gameplay_test::finishPosition, {10, 4, 2}, true).gameObject();
        auto& cup = line.AddComponent<CupFinish>();
        cup.cupText = &s.CreateObject("FinishText", &line.transform()).AddComponent<engine::Text3D>();
        engine::GameObject& window = s.CreateObject("X2Window");
        cup.containerX2Cup = &window.AddComponent<engine::CanvasGroup>();
        cup.containerX2Cup->alpha = 0.0f;
        cup.containerX2Cup->blocksRaycasts = false;
        cup.costX2Text = &gameplay_test::AddText(s, "X2Cost", &window.transform());
        cup.rewardX2CupButton = &s.CreateObject("X2Button", &window.transform()).AddComponent<engine::Button>();
        finish = &cup;
        finishText = cup.cupText;
        x2Window = cup.containerX2Cup;
        x2CostText = cup.costX2Text;
        x2Button = cup.rewardX2CupButton;
    }

    void BuildReturn(engine::Scene& s) {
        engine::GameObject& trigger =
            gameplay_test::AddBox(s, "Return", gameplay_test::returnPosition, {10, 4, 2}, true).gameObject();
        auto& ret = trigger.AddComponent<BackMoveLevel>();
        ret.effect = &s.CreateObject("ReturnEffect", &trigger.transform());
        ret.canvas = &s.CreateObject("ReturnLabel", &trigger.transform());
        back = &ret;
        backEffect = ret.effect;
    }

    void BuildGate(engine::Scene& s, const std::vector<int>& levelOpen) {
        engine::BoxCollider& passage =
            gameplay_test::AddBox(s, "Gate", gameplay_test::gatePosition, {10, 4, 2}, true);
        auto& exit = passage.gameObject().AddComponent<ExitBlock>();
        exit.levelOpen = levelOpen;
        exit.boxCollider = &passage;
        engine::GameObject& panel = s.CreateObject("GatePanel");
        exit.levelText = &gameplay_test::AddText(s, "GateText", &panel.transform());
        exit.effectPortal =
            &s.CreateObject("Portal", &passage.gameObject().transform()).AddComponent<engine::ParticleEffect>();
        exit.effectPortal->loop = true;
        exit.exitAiPos = &s.CreateObject("ExitAiPos");
        gate = &exit;
        gateText = exit.levelText;
        gatePanel = &panel;
        portal = exit.effectPortal;
    }

    void BuildBag(engine::Scene& s) {
        engine::GameObject& target =
            gameplay_test::AddBox(s, "PunchingBag", gameplay_test::bagPosition, {1, 2, 1}, false).gameObject();
        bag = &target.AddComponent<PunchingBag>();
    }
};
