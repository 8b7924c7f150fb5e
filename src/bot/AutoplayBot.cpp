#include "bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CameraRig.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ModalWindow.h"
#include "gameplay/CupFinish.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/Level.h"
#include "gameplay/LevelSpawner.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "gameplay/PunchingBag.h"
#include "gameplay/Wall.h"
#include "scene/components/GoalGuide.h"
#include "tutorial/Tutorial.h"
#include "services/TimerBeforeAdsNB.h"

namespace {

constexpr double kClickInterval = 0.3;     // seconds between clicks while punching: a quick, steady tap
constexpr double kOfferReaction = 0.8;     // seconds before the bot answers a popup offer
constexpr float kBagReach = 2.6f;          // punch the bag from this close (planar distance to its centre)
constexpr float kWallReach = 4.0f;         // start punching a wall this far ahead of it
constexpr double kStuckSeconds = 2.0;      // no progress for this long while running means stuck
constexpr float kProgressDistance = 0.5f;  // world units that count as progress
// The casual style: a person's timing.
constexpr double kCasualClickInterval = 0.42;  // seconds between taps, and up to 0.18 s more
constexpr float kCasualDroppedTaps = 0.12f;    // share of taps that never come
constexpr float kCasualEarlyReach = 1.6f;      // starts swinging this much before a wall is in reach
constexpr double kCasualOfferReaction = 1.6;   // seconds to read a popup
constexpr float kCasualWobbleDegrees = 16.0f;  // how far the run line wanders

glm::vec3 Planar(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

AutoplayBot::AutoplayBot() : AutoplayBot(Settings{}) {}

AutoplayBot::AutoplayBot(const Settings& s)
    : settings(s), rng(s.seed), logCapture(std::make_unique<engine::LogCapture>()), habits(MakeAutoplayHabits()) {
    nextProgress = settings.progressEvery;
    if (Casual()) {
        // A person trains later and stops sooner than the quickest route would have it.
        settings.trainAbove = 9;
        settings.trainUntil = 5;
        nextLookAway = rng.Range(25.0f, 50.0f);
        wobblePhase = rng.Range(0.0f, 6.28f);
    }
}

bool AutoplayBot::Hesitating(double now, int goal) {
    if (!Casual()) return false;
    if (goal != lastGoal) {
        lastGoal = goal;
        reactUntil = std::max(reactUntil, now + rng.Range(0.35f, 0.9f));
    }
    if (now >= nextLookAway) {
        reactUntil = std::max(reactUntil, now + rng.Range(1.5f, 3.0f));
        nextLookAway = now + rng.Range(25.0f, 50.0f);
    }
    return now < reactUntil;
}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::Drive(engine::Scene& scene) {
    Observe(scene);
    if (!found) return;
    const glm::vec3 avatar = motor->TransientPosition();
    HandleOffers(scene);
    const AutoplayContext context = Context(avatar);
    std::optional<glm::vec3> errand;
    for (auto& habit : habits) {
        habit->Act(scene, context);
        if (!errand) errand = habit->Destination(scene, context);
    }
    // An open gate comes before any errand, as the goal line says.
    if (const ExitBlock* gate = ExitBlock::Instance(); gate && gate->IsPassable() && !RunUnderWay(avatar)) errand.reset();
    Target target;
    int goal = -1;
    if (errand) {
        target.point = *errand;
        target.arriveRadius = 0.4f;
    } else {
        const Goal decided = Decide(avatar);
        goal = static_cast<int>(decided);
        target = Plan(decided, avatar);
    }
    if (Hesitating(scene.time.time, goal)) {
        target.point = avatar;
        target.punch = false;
    }
    Steer(scene, avatar, target);
    Punch(scene, target.punch);

    for (auto& habit : habits) habit->TakeEvents(shots);
    // A language switch (the scene reloaded in it): a look at the HUD in the new language.
    if (!language.empty() && NimboGame::EnvironmentData.language != language)
        shots.push_back({"lang-" + NimboGame::EnvironmentData.language});
    language = NimboGame::EnvironmentData.language;

    if (settings.progressEvery > 0.0 && report.gameSeconds >= nextProgress) {
        nextProgress += settings.progressEvery;
        if (settings.out) {
            std::fprintf(settings.out, "%s\n", ProgressLine().c_str());
            std::fflush(settings.out);
        }
    }
}

// ---- Looking ----

AutoplayContext AutoplayBot::Context(const glm::vec3& avatar) {
    AutoplayContext c;
    c.gameSeconds = report.gameSeconds;
    c.avatar = avatar;
    c.rng = &rng;
    const int level = NimboGame::savesData.currentLevel;
    const ExitBlock* gate = ExitBlock::Instance();
    const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
    if (gate && stats && !gate->IsPassable() && level >= 1 && level <= static_cast<int>(gate->levelOpen.size()))
        c.cupsForNextGate = std::max(0.0, static_cast<double>(gate->levelOpen[static_cast<size_t>(level - 1)]) -
                                              static_cast<double>(stats->cupCount));
    return c;
}

void AutoplayBot::FindScene(engine::Scene& scene) {
    found = false;
    engine::GameObject* player = scene.FindWithTag("Player");
    motor.Reset(player ? player->GetComponent<engine::CharacterMotor>() : nullptr);
    rig.Reset(scene.FindFirstObjectOfType<engine::CameraRig>());
    const LevelSpawner* spawner = LevelSpawner::Instance();
    const Level* level = spawner ? spawner->GetLevel() : nullptr;
    const PunchingBag* bag = scene.FindFirstObjectOfType<PunchingBag>();
    if (!motor || !level || level->pointsEnemy.empty() || !bag || !CupFinish::Instance() || !ExitBlock::Instance())
        return;
    walls = level->pointsEnemy;
    wallDown.assign(walls.size(), false);
    bagPosition = bag->transform().Position();
    finishPosition = CupFinish::Instance()->transform().Position();
    gatePosition = ExitBlock::Instance()->transform().Position();
    gateForward = Planar(ExitBlock::Instance()->transform().Forward());
    gateForward = glm::length(gateForward) > 1e-4f ? glm::normalize(gateForward) : glm::vec3(1, 0, 0);
    trackStartZ = walls.front() ? walls.front()->transform().Position().z - 4.0f : 0.0f;
    if (const auto* box = walls.front() ? walls.front()->GetComponent<engine::BoxCollider>() : nullptr)
        laneHalfWidth = box->size.x * 0.5f + 0.5f;
    lastProgressPosition = motor->TransientPosition();
    lastProgressTime = scene.time.time;
    found = true;
}

void AutoplayBot::Observe(engine::Scene& scene) {
    if (!found || !motor) FindScene(scene);
    // Taken in one step: the save writer's thread may log a failure at any moment.
    for (const engine::LogLine& line : logCapture->TakeLines())
        if (line.text == "SaveProgress") ++report.saves;
    report.gameSeconds = scene.time.time;
    if (!found) return;

    for (size_t k = 0; k < walls.size(); ++k) {
        const bool down = walls[k] && walls[k]->deathEnemy;
        if (down && !wallDown[k]) ++report.wallsBroken;
        wallDown[k] = down;
    }
    if (const CupFinish* finish = CupFinish::Instance()) {
        if (finish->finishCounter > lastFinishCounter) report.finishes += finish->finishCounter - lastFinishCounter;
        lastFinishCounter = finish->finishCounter;
    }
    const int level = NimboGame::savesData.currentLevel;
    if (lastLevel != 0 && level > lastLevel) report.gatesPassed += level - lastLevel;
    lastLevel = level;
    report.level = level;
    report.openLevel = NimboGame::savesData.openLevel;
    while (static_cast<int>(report.levelReachedAt.size()) < level) report.levelReachedAt.push_back(report.gameSeconds);
    if (const GoalGuide* guide = scene.FindFirstObjectOfType<GoalGuide>())
        report.secondsWithoutGoal = guide->SecondsWithoutGoal();
    if (const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance()) {
        report.damage = stats->damage.ToString();
        report.cups = stats->cupCount.ToString();
    }
}

Wall* AutoplayBot::NextWall() const {
    for (const auto& wall : walls)
        if (wall && !wall->deathEnemy) return wall.Get();
    return nullptr;
}

int AutoplayBot::Punches(const Wall& wall) const {
    const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
    if (!stats) return 0;
    const double damage = static_cast<double>(stats->GetFullDamage());
    if (damage <= 0.0) return 0;  // the counters have not been loaded yet
    return static_cast<int>(std::ceil(static_cast<double>(wall.Health) / damage));
}

int AutoplayBot::HardestWallPunches() const {
    int hardest = 0;
    for (const auto& wall : walls)
        if (wall && !wall->deathEnemy) hardest = std::max(hardest, Punches(*wall));
    return hardest;
}

glm::vec3 AutoplayBot::CameraForward() const {
    if (rig) {
        const glm::vec3 view = Planar(rig->Rotation() * glm::vec3(0, 0, 1));
        if (glm::length(view) > 1e-4f) return glm::normalize(view);
    }
    return {0.0f, 0.0f, 1.0f};
}

bool AutoplayBot::InStartArea(const glm::vec3& avatar) const { return avatar.z < trackStartZ; }

bool AutoplayBot::RunUnderWay(const glm::vec3& avatar) const {
    // In the lane with a wall of this run down: the walls stand again after every finish, so a boxer just
    // sent back (or just stepping in) has nothing to finish.
    if (!InLane(avatar)) return false;
    for (const auto& wall : walls)
        if (wall && wall->deathEnemy) return true;
    return false;
}

bool AutoplayBot::InLane(const glm::vec3& avatar) const {
    return std::abs(avatar.x) < laneHalfWidth && avatar.z > trackStartZ - 2.0f;
}

// ---- Deciding ----

AutoplayBot::Goal AutoplayBot::Decide(const glm::vec3& avatar) {
    const ExitBlock* gate = ExitBlock::Instance();
    if (gate && gate->IsPassable() && !RunUnderWay(avatar)) {  // a run under way is finished first
        training = false;
        return Goal::Gate;
    }
    // The tutorial's punch step asks for the bag: a new player does as the caption says.
    if (const Tutorial* tutorial = Tutorial::Instance();
        tutorial && !NimboGame::savesData.tutorial && tutorial->textTutorial.size() > 1 && tutorial->textTutorial[1] &&
        tutorial->textTutorial[1]->ActiveInHierarchy())
        return Goal::Train;
    // Train once the wall in front needs too many punches, and then until none ahead needs many.
    if (training) {
        if (HardestWallPunches() > settings.trainUntil) return Goal::Train;
        training = false;
    }
    const Wall* next = NextWall();
    if (next && Punches(*next) > settings.trainAbove) {
        training = true;
        return Goal::Train;
    }
    return next ? Goal::Walls : Goal::Finish;
}

AutoplayBot::Target AutoplayBot::Plan(Goal goal, const glm::vec3& avatar) const {
    Target t;
    switch (goal) {
        case Goal::Train:
            if (!InStartArea(avatar) && std::abs(avatar.x) < laneHalfWidth) {
                t.point = {0.0f, avatar.y, trackStartZ - 6.0f};  // back out of the lane first
                t.arriveRadius = 1.0f;
                break;
            }
            // Train on the camera's side of the bag, so the bag does not hide the boxer.
            t.point = bagPosition - CameraForward() * 1.8f;
            t.arriveRadius = 0.3f;
            t.punch = glm::length(Planar(bagPosition - avatar)) < kBagReach;
            break;
        case Goal::Walls: {
            const Wall* wall = NextWall();
            const float wallZ = wall ? wall->transform().Position().z : finishPosition.z;
            if (InStartArea(avatar) && std::abs(avatar.x) > 2.5f) {
                t.point = {0.0f, avatar.y, trackStartZ - 1.0f};  // line up with the lane first
                t.arriveRadius = 1.0f;
            } else {
                t.point = {0.0f, avatar.y, wallZ};  // run into it: it stops the run until it falls
                t.arriveRadius = 0.1f;
            }
            t.punch = wallZ - avatar.z < kWallReach + (Casual() ? kCasualEarlyReach : 0.0f) && wallZ - avatar.z > -1.0f;
            break;
        }
        case Goal::Finish:
            t.point = {0.0f, avatar.y, finishPosition.z + 1.0f};
            t.arriveRadius = 0.0f;
            break;
        case Goal::Gate: {
            // In through the front, between the posts: first to a point before it, then straight on.
            const glm::vec3 ahead = gateForward;
            const glm::vec3 front = gatePosition + ahead * 3.0f;
            const glm::vec3 offset = Planar(avatar - gatePosition);
            const float along = glm::dot(offset, ahead);
            const float across = glm::length(offset - ahead * along);
            const bool lined = along > 0.0f && along < 3.6f && across < 0.7f;
            t.point = lined ? gatePosition - ahead : front;
            t.arriveRadius = lined ? 0.0f : 0.4f;
            break;
        }
    }
    return t;
}

// ---- Acting ----

void AutoplayBot::Steer(engine::Scene& scene, const glm::vec3& avatar, const Target& target) {
    glm::vec3 to = Planar(target.point - avatar);
    const float distance = glm::length(to);
    glm::vec3 wish = distance > target.arriveRadius && distance > 1e-4f ? to / distance : glm::vec3(0.0f);

    // Stuck against something while running: side-step and hop for a moment.
    const double now = scene.time.time;
    if (glm::length(Planar(avatar - lastProgressPosition)) > kProgressDistance || wish == glm::vec3(0.0f) ||
        target.punch) {
        lastProgressPosition = avatar;
        lastProgressTime = now;
    } else if (now - lastProgressTime > kStuckSeconds) {
        dodgeUntil = now + 0.6;
        dodgeSide = rng.Range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
        lastProgressTime = now;
    }
    // A person's line wanders a little while far from where they go.
    if (Casual() && distance > 3.0f && wish != glm::vec3(0.0f)) {
        const float degrees = kCasualWobbleDegrees * std::sin(static_cast<float>(now) * 0.8f + wobblePhase);
        wish = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * wish;
    }
    const bool dodging = now < dodgeUntil;
    if (dodging && wish != glm::vec3(0.0f))
        wish = glm::normalize(wish + dodgeSide * glm::cross(glm::vec3(0, 1, 0), wish));
    scene.input.SetKey(engine::Key::Space, dodging);

    // The controller moves relative to the camera's heading: turn the wish into the keyboard axes.
    const glm::vec3 forward = CameraForward();
    const glm::vec3 right = engine::LookRotation(forward, {0, 1, 0}) * glm::vec3(1, 0, 0);
    scene.input.SetAxis(engine::Axis::Vertical, glm::dot(wish, forward));
    scene.input.SetAxis(engine::Axis::Horizontal, glm::dot(wish, right));
}

void AutoplayBot::Punch(engine::Scene& scene, bool wanted) {
    // A click is a press in one frame and a release in the next.
    if (buttonHeld) {
        scene.input.SetMouseButton(engine::MouseButton::Left, false);
        buttonHeld = false;
        return;
    }
    const double now = scene.time.time;
    if (!wanted || now < nextClick) return;
    if (Casual()) {
        nextClick = now + kCasualClickInterval + rng.Range(0.0f, 0.18f);
        if (rng.Range(0.0f, 1.0f) < kCasualDroppedTaps) return;
    } else {
        nextClick = now + kClickInterval + rng.Range(-0.04f, 0.06f);
    }
    scene.input.SetMouseButton(engine::MouseButton::Left, true);
    buttonHeld = true;
}

void AutoplayBot::HandleOffers(engine::Scene& scene) {
    // What asks for a tap: the doubled-reward window, or the card after an interstitial.
    engine::Button* answer = nullptr;
    if (const CupFinish* finish = CupFinish::Instance())
        if (const engine::CanvasGroup* window = finish->containerX2Cup.Get(); window && window->alpha >= 0.5f) {
            // A player who does not watch adverts takes the plain reward.
            std::vector<engine::Button*> buttons;
            window->gameObject().GetComponentsInChildren(buttons);
            for (engine::Button* button : buttons)
                if (button->gameObject().name == "NoThanksButton") answer = button;
        }
    if (!answer)
        if (const TimerBeforeAdsNB* timer = TimerBeforeAdsNB::Instance())
            if (engine::Button* next = timer->continueButton.Get(); next && next->gameObject().ActiveInHierarchy())
                answer = next;
    if (!answer) {
        offerSeenAt = -1.0;
        return;
    }
    const double now = scene.time.realtimeSinceStartup;  // the card may come while game time stands still
    if (offerSeenAt < 0.0) offerSeenAt = now;
    if (now - offerSeenAt < (Casual() ? kCasualOfferReaction : kOfferReaction)) return;
    answer->Click();
    offerSeenAt = -1.0;
}

// ---- Reporting ----

std::string AutoplayBot::NextScreenshot(const engine::Scene& scene) {
    // A window opened since the last call (by the bot's clicks, before this frame's update).
    const engine::ModalWindow* top = engine::ModalWindow::Top(scene);
    if (top && top != topWindow && std::find(windowsSeen.begin(), windowsSeen.end(), top->gameObject().name) == windowsSeen.end()) {
        windowsSeen.push_back(top->gameObject().name);
        shots.push_back({"open-" + top->gameObject().name, true});
    }
    topWindow = top;
    // A window, or the countdown before an interstitial and the card after it, dims the HUD.
    const TimerBeforeAdsNB* countdown = TimerBeforeAdsNB::Instance();
    const engine::Button* card = countdown ? countdown->continueButton.Get() : nullptr;
    const bool covered = engine::ModalWindow::AnyOpen(scene) || (countdown && countdown->Counting()) ||
                         (card && card->gameObject().ActiveInHierarchy());
    for (auto it = shots.begin(); it != shots.end(); ++it) {
        if (covered && !it->overWindows) continue;
        std::string name = std::move(it->name);
        shots.erase(it);
        return name;
    }
    return {};
}

std::string AutoplayBot::ProgressLine() const {
    char line[256];
    std::snprintf(line, sizeof line, "[autoplay] t=%.0fs level=%d open=%d damage=%s cups=%s walls=%d finishes=%d",
                  report.gameSeconds, report.level, report.openLevel, report.damage.c_str(), report.cups.c_str(),
                  report.wallsBroken, report.finishes);
    return line;
}

std::string AutoplayBot::ReportJson() const {
    char head[160];
    std::snprintf(head, sizeof head, "{\"gameSeconds\":%.1f,\"level\":%d,\"openLevel\":%d,", report.gameSeconds,
                  report.level, report.openLevel);
    std::string json = head;
    json += "\"damage\":" + Quote(report.damage) + ",\"cups\":" + Quote(report.cups);
    json += ",\"wallsBroken\":" + std::to_string(report.wallsBroken) +
            ",\"finishes\":" + std::to_string(report.finishes) +
            ",\"gatesPassed\":" + std::to_string(report.gatesPassed) + ",\"saves\":" + std::to_string(report.saves);
    json += ",\"levelReachedAt\":[";
    for (size_t i = 0; i < report.levelReachedAt.size(); ++i) {
        char t[32];
        std::snprintf(t, sizeof t, "%s%.1f", i ? "," : "", report.levelReachedAt[i]);
        json += t;
    }
    json += "]";
    char goalless[32];
    std::snprintf(goalless, sizeof goalless, "%.1f", report.secondsWithoutGoal);
    json += ",\"secondsWithoutGoal\":" + std::string(goalless);
    for (const auto& habit : habits) habit->AppendReport(json);
    return json + "}";
}
