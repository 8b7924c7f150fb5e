#pragma once
// Which of the level's rival boxers are out: the first perLevel[n − 1] of the list on level n. Applied at
// start-up and after every restart, since the next level comes by a restart, not a new scene.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "gameplay/UpdateAll.h"

class RivalRoster : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> rivals;  // in content order
    std::vector<int32_t> perLevel;                         // entry n − 1: how many are out on level n

    // Shows the rivals of the level in the progress record and hides the rest.
    void Apply();

    void Start() override;

private:
    RestartHook restart;
};
