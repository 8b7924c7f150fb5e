#pragma once
// A trigger pad in the level that offers a boost: while the avatar stands on it, the button's offer is
// started whenever the button is waiting for one (RewardButton::ActiveButtonTimer ignores every other
// phase), so a player who walks over it, or trains on it, meets the offer again after each cool-down.
#include "engine/Component.h"
#include "engine/Object.h"
#include "rewards/RewardButton.h"

class BoostOfferPad : public engine::Component {
public:
    engine::Ref<RewardButton> button;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

private:
    int inside = 0;  // avatar colliders on the pad
};
