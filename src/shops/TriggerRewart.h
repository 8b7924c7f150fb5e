#pragma once
// A trigger zone that fires its event when the player's avatar (the object with PlayerAttack) enters.
#include "engine/Component.h"
#include "engine/Event.h"

class TriggerRewart : public engine::Component {
public:
    engine::Event<> onPlayerEnter;  // editor: e.g. a shop's ActiveContainerReward

    void OnTriggerEnter(engine::Collider& other) override;
};
