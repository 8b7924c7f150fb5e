#pragma once
// The guided first run, in four steps: run to the bag, punch it hitAttack times, break the walls and take
// the cup, run to the pet shop. A line from the avatar shows the way, one caption object per step says
// what to do, and two counters show the punches and the walls. The combat code reports to it while the
// tutorial is not complete: every damage gain (AddBlock), every broken wall (AddWall) and the cup
// (cupGrab); the pet shop's first pet ends it for good (CompliteTutorial).
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "gameplay/PlayerAttack.h"

class Tutorial : public Singleton<Tutorial> {
public:
    static constexpr int wallGoal = 12;            // shown as the wall counter's target; no step waits for it
    static constexpr float reachDistance = 2.0f;   // world units from a target that count as there
    static constexpr float lineRaise = 0.5f;       // the line starts this far above the avatar's position
    static constexpr double punchCheckSeconds = 0.1;   // game time between punch-counter updates
    static constexpr double cupCheckSeconds = 0.01;    // game time between looks for the cup

    glm::vec3 firstTarget{0.0f};                   // editor: the punching bag
    glm::vec3 secondTarget{0.0f};                  // editor: the finish line's cup
    glm::vec3 treeTarget{0.0f};                    // editor: the pet shop
    int hitAttack = 100;                           // editor: punches needed on the bag
    engine::Ref<PlayerAttack> player;              // editor: where the guide line starts
    engine::Ref<engine::LineRenderer> lineRenderer;  // editor: the guide line (two points)
    std::vector<engine::Ref<engine::GameObject>> textTutorial;  // editor: captions of steps 1 to 4
    engine::Ref<engine::Text> countBlock;          // editor: the punch counter
    engine::Ref<engine::Text> countWallText;       // editor: the wall counter
    engine::Ref<engine::GameObject> wallCounter;   // editor: the wall counter's panel, shown in the walls step
    int addDamageCount = 0;                        // punches counted so far
    int countWall = 0;                             // walls broken so far
    bool cupGrab = false;                          // the cup at the finish line has been taken
    // The step shown: 0 before the first (waiting for analytics), 1 to 4, 5 once step 4 is done.
    int step = 0;
    // Set before Start to go on from a step already shown and logged (a reload in another language
    // carries the tutorial over); 0 starts from the beginning.
    int resumeStep = 0;

    // First frame: nothing when the tutorial is complete; otherwise the step routine starts.
    void Start() override;

    // One damage gain; counts twice while the bag-gain boost ("X2Radius") runs.
    void AddBlock();
    // One broken wall; the counter may pass its target.
    void AddWall();
    // Ends the tutorial for good: the pet shop calls it when it grants a pet. The step routine runs on.
    void CompliteTutorial();

private:
    engine::Routine RunTutorial(int from);
    void ShowCaption(size_t index, bool shown);
    void DrawLine(const glm::vec3& target);
    float DistanceTo(const glm::vec3& target) const;
    std::string PunchText() const;
    std::string WallText() const;
};
