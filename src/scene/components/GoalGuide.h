#pragma once
// After the tutorial, the next thing to do is always on screen: a short caption and the guide line to
// where it is done. Train at the bag while the walls ahead are too strong, break them, take the cups at
// the finish, walk through the gate once it is open; with a pet owned and none equipped, open Pets (an
// arrow points at its button). Nothing shows over an open window or the advert countdown.
#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"

class Wall;

class GoalGuide : public engine::Component {
public:
    enum class Goal { None, Train, Walls, Cups, Gate, EquipPet };
    static constexpr int goalCount = 6;

    engine::Ref<engine::GameObject> panel;        // the caption's pill; shown while a goal is
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::LineRenderer> line;       // from the avatar to the goal's place
    engine::Ref<engine::GameObject> petsPointer;  // the arrow beside the Pets button
    engine::Ref<engine::GameObject> avatar;
    std::vector<engine::Ref<Wall>> walls;         // in the order they are met
    glm::vec3 bag{0.0f};
    glm::vec3 finish{0.0f};
    glm::vec3 gate{0.0f};
    std::array<std::string, goalCount> captions;  // by Goal

    // Train once the next wall needs more punches than this, until none standing needs more than
    // trainUntil: the bag is quicker than punching a wall for half a minute.
    int trainAbove = 12;
    int trainUntil = 6;

    Goal Current() const { return current; }
    // Game seconds after the tutorial with the play screen in view and no goal shown (should stay 0).
    double SecondsWithoutGoal() const { return secondsWithoutGoal; }

    void LateUpdate() override;

private:
    Goal Decide();
    int PunchesFor(const Wall& wall) const;
    void Show(Goal goal);

    Goal current = Goal::None;
    bool training = false;
    double secondsWithoutGoal = 0.0;
};
