/*
 * Assembles the scenes that the combat and level tests run in, and steps them frame by frame.
 * Build creates the objects in one batch, wires the components to each other and keeps references
 * to them in the fixture, so tests look at the very objects the game code changes. The progress
 * record and environment data are static and shared by the whole process, so they are reset before
 * and after each test. They are not reset by Build, which lets a test store progress first and
 * then build a scene that starts from it.
 */
#include "gameplay/GameplayFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace gameplay_test {

// Level and position go into both the colour and the texture name, so a test can tell which
// material a wall received: level 2, position 1 gives "brick_2_1".
engine::Material WallMaterial(int level, int position) {
    engine::Material material;
    material.color = glm::vec4(0.1f * static_cast<float>(level), 0.2f * static_cast<float>(position), 0.5f, 1.0f);
    material.textureId = "brick_" + std::to_string(level) + "_" + std::to_string(position);
    return material;
}

std::vector<LevelWallData> ThreeLevels() {
    std::vector<LevelWallData> levels;
    const double cups[3] = {5, 10, 20};
    for (int n = 1; n <= 3; ++n) {
        LevelWallData data;
        data.cup = AlphabeticNotation(cups[n - 1]);
        // Healths grow tenfold per level and the second wall has twice the first: level 2 gives
        // 1000 and 2000.
        const double base = n == 1 ? 100.0 : (n == 2 ? 1000.0 : 10000.0);
        data.healthStart = {AlphabeticNotation(base), AlphabeticNotation(2 * base)};
        data.materials = {WallMaterial(n, 0), WallMaterial(n, 1)};
        // A factory, not a shared object: each call makes a new model under the given parent, with
        // its own renderer to take the level's material.
        data.wall = [](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& model = s.CreateObject("WallModel", parent);
            model.AddComponent<engine::MeshRenderer>();
            return model;
        };
        levels.push_back(std::move(data));
    }
    return levels;
}

engine::Text& AddText(engine::Scene& scene, const std::string& name, engine::Transform* parent) {
    return scene.CreateObject(name, parent).AddComponent<engine::Text>();
}

// The box has no parent, so its local position is also its world position.
engine::BoxCollider& AddBox(engine::Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size,
                            bool trigger) {
    engine::GameObject& go = scene.CreateObject(name);
    go.transform().localPosition = position;
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

}  // namespace gameplay_test

// The members are constructed before this body runs, so the scoped platform is already in place
// when the language is overridden.
GameplayFixture::GameplayFixture() {
    NimboGame::savesData = SavesNB{};
    NimboGame::EnvironmentData = JsonEnvironmentData{};
    engine::SetSystemLanguageOverride("en");  // ScopedPlatform puts the previous one back
}
GameplayFixture::~GameplayFixture() {
    // The scene goes before the records are reset. Left to member destruction it would outlive
    // this body, and anything its components wrote while being destroyed would stay in the static
    // records for the next test.
    scene.reset();
    NimboGame::savesData = SavesNB{};
    NimboGame::EnvironmentData = JsonEnvironmentData{};
}

engine::SettingsStore& GameplayFixture::Settings() { return engine::Platform::Current().Settings(); }

// May be called more than once in a test. References to parts that the options leave out are not
// assigned, so they do not point into the new scene and must not be used.
void GameplayFixture::Build(const Options& options) {
    // The new scene is constructed before the assignment destroys the old one, so for a moment
    // both exist.
    scene = std::make_unique<engine::Scene>();
    // BuildWalls appends; without this a second Build would leave references to the old walls in
    // front of the new ones.
    walls.clear();
    // The helpers fill in component fields after AddComponent returns, so the wiring is complete
    // only when this callback ends.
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

void GameplayFixture::Tick(int frames, float dt) {
    for (int i = 0; i < frames; ++i) scene->Tick(dt);
}
void GameplayFixture::RunSeconds(double seconds, float dt) {
    // Stops at the first frame that reaches the end: 0.3 s at 1/60 s takes 18 frames. The 1e-9 in
    // the loop keeps a sum that lands a rounding error short from costing one more frame. dt must
    // be above zero, or the end is not reached.
    const double until = scene->time.time + seconds;
    while (scene->time.time + 1e-9 < until) scene->Tick(dt);
}

void GameplayFixture::EnterTrigger(glm::vec3 at) {
    player->SetPosition(at);
    Tick(2);
}

std::vector<std::string> GameplayFixture::ListEventNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics.list.events) names.push_back(e.name);
    return names;
}
// Returns -1 if the event has no such parameter. An index out of range, or a value of another type
// than int64_t, throws and fails the test.
int64_t GameplayFixture::LevelNumber(size_t i) const {
    for (const auto& p : analytics.list.events.at(i).parameters)
        if (p.name == "level_number") return std::get<int64_t>(p.value);
    return -1;
}

void GameplayFixture::BuildServices(engine::Scene& s) {
    nimbo = &s.CreateObject("NimboGame").AddComponent<NimboGame>();
    logger = &s.CreateObject("Analytics").AddComponent<AnalyticsEventLogger>();
    s.CreateObject("AnalyticsBootstrap").AddComponent<AnalyticsBootstrap>();
    engine::GameObject& managers = s.CreateObject("PetManagers");
    pets = &managers.AddComponent<PetManager>();
    petSaves = &managers.AddComponent<SaveLoadPetManager>();
}

// The avatar is left at the default position, the origin, which is where tests expect a restart to
// put it back.
void GameplayFixture::BuildPlayer(engine::Scene& s) {
    engine::GameObject& avatar = s.CreateObject("Player");
    avatar.tag = "Player";
    avatar.AddComponent<engine::CapsuleCollider>();
    player = &avatar.AddComponent<engine::CharacterMotor>();
    updateAll = &s.CreateObject("UpdateAll").AddComponent<UpdateAll>();
    updateAll->player = player.Get();
}

// The hub and the fixture refer to the same text objects, so tests read exactly what the hub
// writes.
void GameplayFixture::BuildStatistics(engine::Scene& s) {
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
    // Captures nothing and works only on its arguments, so the hub can call it long after this
    // function has returned.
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

void GameplayFixture::BuildWalls(engine::Scene& s) {
    engine::GameObject& row = s.CreateObject("Level");
    auto& layout = row.AddComponent<Level>();
    // pointsEnemy and walls are filled in the same order, which is also the order of healthStart
    // and materials in the level data: on level 1, walls[0] has 100 health and walls[1] has 200.
    for (int k = 0; k < 2; ++k) {
        engine::BoxCollider& box = gameplay_test::AddBox(s, "Wall" + std::to_string(k),
                                                         gameplay_test::wallPositions[k], {4, 4, 1}, false);
        engine::GameObject& point = box.gameObject();
        // The wall component sits on the same object as its box collider.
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
    // The level data has to be in place before the spawner first sets up the walls.
    levels.levelWallData = gameplay_test::ThreeLevels();
    spawner = &levels;
}

void GameplayFixture::BuildFinish(engine::Scene& s) {
    engine::GameObject& line =
        gameplay_test::AddBox(s, "Finish", gameplay_test::finishPosition, {10, 4, 2}, true).gameObject();
    auto& cup = line.AddComponent<CupFinish>();
    cup.cupText = &s.CreateObject("FinishText", &line.transform()).AddComponent<engine::Text3D>();
    engine::GameObject& window = s.CreateObject("X2Window");
    cup.containerX2Cup = &window.AddComponent<engine::CanvasGroup>();
    // The window starts invisible and lets clicks through, so a test that later finds alpha at 1
    // knows the finish line opened it.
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

// The effect and the label are plain objects, since tests look just at the active flag of one and
// the rotation of the other.
void GameplayFixture::BuildReturn(engine::Scene& s) {
    engine::GameObject& trigger =
        gameplay_test::AddBox(s, "Return", gameplay_test::returnPosition, {10, 4, 2}, true).gameObject();
    auto& ret = trigger.AddComponent<BackMoveLevel>();
    ret.effect = &s.CreateObject("ReturnEffect", &trigger.transform());
    ret.canvas = &s.CreateObject("ReturnLabel", &trigger.transform());
    back = &ret;
    backEffect = ret.effect;
}

void GameplayFixture::BuildGate(engine::Scene& s, const std::vector<int>& levelOpen) {
    engine::BoxCollider& passage =
        gameplay_test::AddBox(s, "Gate", gameplay_test::gatePosition, {10, 4, 2}, true);
    auto& exit = passage.gameObject().AddComponent<ExitBlock>();
    exit.levelOpen = levelOpen;
    // Here the passage is the trigger's own collider. A level test builds a gate where the two
    // differ.
    exit.boxCollider = &passage;
    engine::GameObject& panel = s.CreateObject("GatePanel");
    // The gate is handed the text and not the panel, yet tests expect the panel to be switched off
    // when the gate opens, so the text must stay a child of it.
    exit.levelText = &gameplay_test::AddText(s, "GateText", &panel.transform());
    exit.effectPortal =
        &s.CreateObject("Portal", &passage.gameObject().transform()).AddComponent<engine::ParticleEffect>();
    // A looping effect does not run out by itself, so IsPlaying reflects whether the gate has the
    // portal on.
    exit.effectPortal->loop = true;
    exit.exitAiPos = &s.CreateObject("ExitAiPos");
    gate = &exit;
    gateText = exit.levelText;
    gatePanel = &panel;
    portal = exit.effectPortal;
}

// The bag stands 2 units beyond the punch point, in front of the walls, and needs no references
// from here.
void GameplayFixture::BuildBag(engine::Scene& s) {
    engine::GameObject& target =
        gameplay_test::AddBox(s, "PunchingBag", gameplay_test::bagPosition, {1, 2, 1}, false).gameObject();
    bag = &target.AddComponent<PunchingBag>();
}
