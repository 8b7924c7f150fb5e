#pragma once
// A shop item's price as it stands against what the player holds now: the padlock and a red price only
// while the player cannot pay it; once they can, a plain price (the buy button itself is the shop's).
#include <functional>

#include "core/AlphabeticNotation.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class PriceMark : public engine::Component {
public:
    engine::Ref<engine::GameObject> lock;
    engine::Ref<engine::Text> price;
    std::function<AlphabeticNotation()> cost;  // the item's price now
    bool paidWithCups = false;                 // else with damage

    bool Affordable() const { return affordable; }
    void LateUpdate() override;

private:
    bool affordable = false;
};
