/*
 * Picks one goal a frame from the live game state and points the player to it with a caption, a
 * line or an arrow. LateUpdate first rules out the tutorial and a covered or stopped screen, then
 * Decide ranks the goals and Show applies the winner. The training flag lives on between frames,
 * so Decide depends on its earlier answers as well as on the current numbers.
 */
#include "scene/components/GoalGuide.h"

#include <cmath>

#include "core/NimboGame.h"
#include "engine/Scene.h"
#include "engine/ui/ModalWindow.h"
#include "gameplay/CupFinish.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "gameplay/Wall.h"
#include "pets/PetManager.h"

namespace {

constexpr float kLineRaise = 0.5f;   // as the tutorial's line: from above the avatar's feet
constexpr float kTargetRaise = 1.2f; // to about chest height at the target

}  // namespace

int GoalGuide::PunchesFor(const Wall& wall) const {
    const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
    const double damage = stats ? static_cast<double>(stats->GetFullDamage()) : 0.0;
    // Zero punches reads as weak enough in Decide, so unknown or zero damage does not start
    // training at the default limits.
    if (damage <= 0.0) return 0;
    // Rounded up, as a part of a punch still takes a whole one: health 25 at damage 10 needs 3.
    return static_cast<int>(std::ceil(static_cast<double>(wall.Health) / damage));
}

GoalGuide::Goal GoalGuide::Decide() {
    if (const PetManager* pets = PetManager::Instance(); pets && !pets->AllOpenPets.empty() && pets->selectButton.empty())
        return Goal::EquipPet;
    if (const ExitBlock* exit = ExitBlock::Instance(); exit && exit->IsPassable()) return Goal::Gate;
    const Wall* next = nullptr;
    int hardest = 0;
    for (const auto& wall : walls) {
        if (!wall || wall->deathEnemy) continue;
        if (!next) next = wall.Get();
        hardest = std::max(hardest, PunchesFor(*wall));
    }
    if (!next) {
        training = false;
        return Goal::Cups;
    }
    // Two limits keep the goal from flickering. With 12 and 6, a next wall needing 13 punches
    // starts training, which then goes on until even the hardest standing wall needs 6 or fewer.
    if (training && hardest <= trainUntil) training = false;
    if (!training && PunchesFor(*next) > trainAbove) training = true;
    return training ? Goal::Train : Goal::Walls;
}

void GoalGuide::Show(Goal goal) {
    if (panel) panel->SetActive(goal != Goal::None);
    // Indexed by the enum's value, so the captions must keep the order of Goal.
    if (caption && goal != Goal::None) caption->text = captions[static_cast<size_t>(goal)];
    if (petsPointer) petsPointer->SetActive(goal == Goal::EquipPet);
    glm::vec3 target{0.0f};
    bool drawn = avatar && goal != Goal::None && goal != Goal::EquipPet;
    switch (goal) {
        case Goal::Train: target = bag; break;
        case Goal::Cups: target = finish; break;
        case Goal::Gate: target = gate; break;
        case Goal::Walls: {
            // Withdrawn until a standing wall is found, or the line would run to the origin.
            drawn = false;
            for (const auto& wall : walls)
                if (wall && !wall->deathEnemy) {
                    target = wall->transform().Position();
                    drawn = drawn || avatar;
                    break;
                }
            break;
        }
        default: break;
    }
    if (!line) return;
    line->gameObject().SetActive(drawn);
    if (!drawn) return;
    line->SetEnabled(true);
    line->positions.resize(2);
    line->positions[0] = avatar->transform().Position() + glm::vec3(0.0f, kLineRaise, 0.0f);
    line->positions[1] = target + glm::vec3(0.0f, kTargetRaise, 0.0f);
}

void GoalGuide::LateUpdate() {
    // The tutorial guides until its first pet; then this takes over.
    if (!NimboGame::savesData.tutorial) {
        current = Goal::None;
        Show(Goal::None);
        return;
    }
    const engine::Scene& s = scene();
    // A window or the advert countdown has the screen: the goal waits behind it.
    if (engine::ModalWindow::AnyOpen(s) || s.time.timeScale <= 0.0f) {
        // Only the display is cleared: current keeps the last goal, and the early return leaves
        // secondsWithoutGoal as it was.
        Show(Goal::None);
        return;
    }
    current = Decide();
    Show(current);
    // What the player actually sees: a goal whose caption is empty or whose pill is hidden counts as none.
    const bool seen = current != Goal::None && panel && panel->ActiveInHierarchy() && caption && !caption->text.empty();
    if (!seen) secondsWithoutGoal += s.time.deltaTime;
}
