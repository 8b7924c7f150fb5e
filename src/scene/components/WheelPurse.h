#pragma once
// The wheel's purse on its panel: the coins left, and the paid-spin button, dimmed once the purse cannot
// pay for a spin. (The wheel hides its own spin button while no free spin is ready.)
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/FortuneWheelManager.h"

class WheelPurse : public engine::Component {
public:
    engine::Ref<FortuneWheelManager> wheel;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Button> paidButton;

    void LateUpdate() override;

private:
    int shownCoins = -1;
};
