/*
 * Drives the guided first run as one coroutine that polls distances, counters and a flag, and
 * moves on when each condition holds. Start launches it at the beginning or at a resumed step;
 * AddBlock and AddWall only change counters from outside, and the routine notices the punches at
 * its next poll. CompliteTutorial works apart from the routine: it hides the display and saves the
 * completed state.
 */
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
    const int from = resumeStep;
    // Cleared once read, so a later Start does not resume from the same step again.
    resumeStep = 0;
    // A resumed tutorial keeps the punches it had counted.
    if (from == 0) addDamageCount = 0;
    StartRoutine(RunTutorial(from));
}

// from is a by-value parameter, so it lives in the coroutine frame and the enter lambda can still
// refer to it after a co_await.
engine::Routine Tutorial::RunTutorial(int from) {
    // Without analytics the tutorial never shows.
    if (!AnalyticsStarted()) co_await engine::WaitUntil([] { return AnalyticsStarted(); });
    // A resumed step shows its caption again but is not logged again.
    const auto enter = [&](int number, const char* name) {
        step = number;
        // Resumed from 2, step 2 is not logged but 3 and 4 are; from 0 logs all four.
        if (number > from) LogStep(number, name);
    };

    if (lineRenderer) {
        lineRenderer->gameObject().SetActive(true);
        if (from > 1) lineRenderer->SetEnabled(false);  // drawn again by the steps that show the way
    }

    // 1: to the bag.
    if (from <= 1) {
        ShowCaption(0, true);
        enter(1, "Running_to_the_punching_bag");
        DrawLine(firstTarget);
        while (DistanceTo(firstTarget) > reachDistance) {
            DrawLine(firstTarget);
            co_await engine::NextFrame();
        }
        if (lineRenderer) lineRenderer->SetEnabled(false);
        ShowCaption(0, false);
    }

    // 2: punches on the bag.
    if (from <= 2) {
        ShowCaption(1, true);
        enter(2, "Hitting_the_punching_bag");
        // A resumed step shows the kept count at once instead of after the first poll.
        if (from == 2 && countBlock) countBlock->text = PunchText();
        // The count is not cleared on entering the step, so gains made during step 1 already count
        // towards hitAttack.
        while (addDamageCount < hitAttack) {
            co_await engine::Wait(punchCheckSeconds);
            if (countBlock) countBlock->text = PunchText();
        }
        ShowCaption(1, false);
    }

    // 3: the walls and the cup.
    if (from <= 3) {
        ShowCaption(2, true);
        SetShown(wallCounter, true);
        if (from == 3 && countWallText) countWallText->text = WallText();
        enter(3, "Breaking_the_walls");
        while (!cupGrab) {
            // Redrawn at each poll because the line's start follows the avatar.
            DrawLine(secondTarget);
            co_await engine::Wait(cupCheckSeconds);
        }
        SetShown(wallCounter, false);
        ShowCaption(2, false);
    }

    // 4: to the pet shop. Its caption stays until the first pet is bought.
    enter(4, "Running_to_buy_a_pet");
    ShowCaption(3, true);
    // Resumed from 5, the walk is skipped but the caption is shown again, and step, which enter
    // has put back to 4, ends at 5.
    if (from <= 4) {
        while (DistanceTo(treeTarget) > reachDistance) {
            DrawLine(treeTarget);
            co_await engine::NextFrame();
        }
    }
    if (lineRenderer) lineRenderer->SetEnabled(false);
    step = 5;
}

void Tutorial::AddBlock() {
    // With the setting absent or 0 a gain adds 1; with 1 it adds 2.
    addDamageCount += 1 + engine::Platform::Current().Settings().GetInt(BoostKeys::x2Radius, 0);
}

void Tutorial::AddWall() {
    countWall += 1;
    if (countWallText) countWallText->text = WallText();
}

void Tutorial::CompliteTutorial() {
    LogStep(5, "Pet_bought");
    for (size_t i = 0; i < textTutorial.size(); ++i) ShowCaption(i, false);
    SetShown(wallCounter, false);
    if (lineRenderer) lineRenderer->gameObject().SetActive(false);
    // Set before saving, so that the saved progress makes the next Start return early.
    NimboGame::savesData.tutorial = true;
    NimboGame::SaveProgress();
}

void Tutorial::ShowCaption(size_t index, bool shown) {
    // An index past the end is ignored, so a shorter caption list only leaves steps without text.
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

std::string Tutorial::WallText() const { return std::to_string(countWall) + "/" + std::to_string(wallGoal); }

std::string Tutorial::PunchText() const { return std::to_string(addDamageCount) + "/" + std::to_string(hitAttack); }
