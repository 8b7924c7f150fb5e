#include "tutorial/Tutorial.h"

#include <string>

#include <glm/geometric.hpp>

#include "analytics/AnalyticsBootstrap.h"
#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/platform/Platform.h"
#include "gameplay/BoostKeys.h"

namespace {

void LogStep(int number, const char* name) {
    if (AnalyticsEventLogger* logger = AnalyticsEventLogger::Instance()) logger->LogTutorialStep(number, name);
}

bool AnalyticsStarted() {
    const AnalyticsBootstrap* bootstrap = AnalyticsBootstrap::Instance();
    return bootstrap && bootstrap->isInitialized;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void Tutorial::Start() {
    if (NimboGame::savesData.tutorial) return;
    addDamageCount = 0;
    StartRoutine(RunTutorial());
}

engine::Routine Tutorial::RunTutorial() {
    // Without analytics the tutorial never shows.
    if (!AnalyticsStarted()) co_await engine::WaitUntil([] { return AnalyticsStarted(); });

    // 1: to the bag.
    if (lineRenderer) lineRenderer->gameObject().SetActive(true);
    ShowCaption(0, true);
    LogStep(1, "Running_to_the_punching_bag");
    DrawLine(firstTarget);
    while (DistanceTo(firstTarget) > reachDistance) {
        DrawLine(firstTarget);
        co_await engine::NextFrame();
    }
    if (lineRenderer) lineRenderer->SetEnabled(false);

    // 2: punches on the bag.
    ShowCaption(0, false);
    ShowCaption(1, true);
    LogStep(2, "Hitting_the_punching_bag");
    while (addDamageCount < hitAttack) {
        co_await engine::Wait(punchCheckSeconds);
        if (countBlock) countBlock->text = PunchText();
    }

    // 3: the walls and the cup.
    ShowCaption(1, false);
    ShowCaption(2, true);
    SetShown(wallCounter, true);
    LogStep(3, "Breaking_the_walls");
    while (!cupGrab) {
        DrawLine(secondTarget);
        co_await engine::Wait(cupCheckSeconds);
    }

    // 4: to the pet shop. Its caption stays until the first pet is bought.
    LogStep(4, "Running_to_buy_a_pet");
    ShowCaption(2, false);
    SetShown(wallCounter, false);
    ShowCaption(3, true);
    while (DistanceTo(treeTarget) > reachDistance) {
        DrawLine(treeTarget);
        co_await engine::NextFrame();
    }
    if (lineRenderer) lineRenderer->SetEnabled(false);
}

void Tutorial::AddBlock() {
    addDamageCount += 1 + engine::Platform::Current().Settings().GetInt(BoostKeys::x2Radius, 0);
}

void Tutorial::AddWall() {
    countWall += 1;
    if (countWallText) countWallText->text = std::to_string(countWall) + "/" + std::to_string(wallGoal);
}

void Tutorial::CompliteTutorial() {
    LogStep(5, "Pet_bought");
    for (size_t i = 0; i < textTutorial.size(); ++i) ShowCaption(i, false);
    SetShown(wallCounter, false);
    if (lineRenderer) lineRenderer->gameObject().SetActive(false);
    NimboGame::savesData.tutorial = true;
    NimboGame::SaveProgress();
}

void Tutorial::ShowCaption(size_t index, bool shown) {
    if (index < textTutorial.size()) SetShown(textTutorial[index], shown);
}

void Tutorial::DrawLine(const glm::vec3& target) {
    if (!lineRenderer || !player) return;
    lineRenderer->SetEnabled(true);
    lineRenderer->positions.resize(2);
    lineRenderer->positions[0] = player->transform().Position() + glm::vec3(0.0f, lineRaise, 0.0f);
    lineRenderer->positions[1] = target;
}

float Tutorial::DistanceTo(const glm::vec3& target) const {
    if (!player) return 0.0f;  // no avatar to guide: every target counts as reached
    return glm::distance(player->transform().Position(), target);
}

std::string Tutorial::PunchText() const { return std::to_string(addDamageCount) + "/" + std::to_string(hitAttack); }
