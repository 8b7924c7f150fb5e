#pragma once
// The training bag: every punch that reaches it adds a fixed gain to the player's damage, whatever the
// punch's strength, and squashes the bag.
#include "core/AlphabeticNotation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Tween.h"
#include "gameplay/IDamageable.h"

class PlayerStatisticsUi;

class PunchingBag : public engine::Component, public IDamageable {
public:
    AlphabeticNotation Health;  // part of the interface; the bag never uses it
    engine::Ref<PlayerStatisticsUi> playerStatisticsUi;  // cached at start-up

    static constexpr float squashScale = 0.9f;
    static constexpr float squashSeconds = 0.1f;  // each way

    // The gain of one punch: (1 + the equipped pets' first bonus) × 2 while the "X2Radius" boost runs.
    static AlphabeticNotation Gain();

    AlphabeticNotation GetHealth() const override { return Health; }
    void SetHealth(AlphabeticNotation health) override { Health = health; }
    // The amount is ignored: the bag adds Gain() to the player's damage.
    void TakeDamage(AlphabeticNotation damageAmount) override;

    void Start() override;

private:
    engine::TweenHandle squash;
};
