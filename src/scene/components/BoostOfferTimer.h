#pragma once
// Offers a boost on a clock of game time: first after `firstSeconds`, then every `everySeconds` (an
// offer only starts while the button waits for one).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "rewards/RewardButton.h"

class BoostOfferTimer : public engine::Component {
public:
    engine::Ref<RewardButton> button;
    float firstSeconds = 60.0f;
    float everySeconds = 60.0f;
    double nextOfferAt = 0.0;  // game time of the next offer
    // Set before Start to keep a clock carried over from another load: game seconds to the next offer
    // (below 0: firstSeconds).
    double firstOfferIn = -1.0;

    void Start() override;

private:
    engine::Routine Offer();
};
