#pragma once
// One sector of the fortune wheel: its reward, its weight in the draw and what fires when a spin stops
// on it (wired to FortuneWheelManager::RewardCoins, which grants the reward).
#include "core/AlphabeticNotation.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "pets/PetData.h"
#include "rewards/DailyButton.h"

struct FortuneWheelSector {
    engine::Ref<engine::Text> ValueTextObject;  // optional label of the amount
    DailyButton::DailyTypeButton TypeButton = DailyButton::DailyTypeButton::Damage;
    PetData Pet;                            // the pet a Pet sector gives
    AlphabeticNotation RewardValue{100.0};  // damage or cups
    int Probability = 100;                  // weight in the draw, >= 0
    engine::Event<> RewardCallback;         // fired when a spin stops here
};
