#pragma once
// The guided first run. The combat code reports to it while the tutorial is not complete: every damage
// gain (AddBlock), every broken wall (AddWall) and the cup taken at the finish line (cupGrab).
#include "core/Singleton.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class Tutorial : public Singleton<Tutorial> {
public:
    static constexpr int wallGoal = 12;  // shown as the wall counter's target; no step waits for it

    int hitAttack = 100;                        // editor: punches needed on the bag
    engine::Ref<engine::Text> countWallText;    // editor: the wall counter
    int addDamageCount = 0;                     // punches counted so far
    int countWall = 0;                          // walls broken so far
    bool cupGrab = false;                       // the cup at the finish line has been taken

    // One damage gain; counts twice while the bag-gain boost ("X2Radius") runs.
    void AddBlock();
    // One broken wall; the counter may pass its target.
    void AddWall();
    // Ends the tutorial for good: the pet shop calls it when it grants the first pet.
    void CompliteTutorial();
};
