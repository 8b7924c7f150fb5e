#pragma once
// One wall of the level's row: punches take the player's full damage off its health; at zero it shrinks
// away and lets punches and the run through until level spawning resets it (SetHeath).
#include "core/AlphabeticNotation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/IDamageable.h"

class PlayerStatisticsUi;

class Wall : public engine::Component, public IDamageable {
public:
    AlphabeticNotation Health;     // current health
    AlphabeticNotation maxHealth;  // health at the last reset; the bar's denominator
    int indexEnemy = 0;            // place in the row, from 1
    bool deathEnemy = false;       // health reached zero: punches are ignored

    // --- Editor references ---
    engine::Ref<engine::Collider> colliderBox;  // the wall's collider; the object's own if not set
    engine::Ref<engine::Canvas> canvasBar;      // world-space health bar
    engine::Ref<engine::Image> bar;             // the bar's fill
    engine::Ref<engine::Text> healthText;       // the health in numbers
    // Builds the popup for the damage dealt (an object with an engine::FloatingText); when empty the
    // engine's default popup is used.
    engine::Template damageNumber;
    engine::Ref<engine::ParticleEffect> effectHit;
    engine::Ref<PlayerStatisticsUi> playerStatisticsUi;  // cached at start-up

    static constexpr glm::vec3 damageNumberOffset{-2.0f, 3.0f, 0.0f};
    static constexpr float wobbleScale = 0.95f;
    static constexpr float wobbleSeconds = 0.05f;  // each way
    static constexpr float shrinkSeconds = 0.2f;

    // Where the next punch lands (world), set by the hit test just before TakeDamage: the sparks and the
    // number appear there instead of at the wall's middle. Used once.
    void SetImpactPoint(glm::vec3 point) {
        impactPoint = point;
        hasImpactPoint = true;
    }

    AlphabeticNotation GetHealth() const override { return Health; }
    void SetHealth(AlphabeticNotation health) override { Health = health; }
    void TakeDamage(AlphabeticNotation damageAmount) override;

    // A new run: full health, standing, collider on.
    void SetHeath(AlphabeticNotation maxHealthValue, int indexEnemyValue);
    void UpdateHeath();
    void ActiveBar(bool active);

    void Start() override;

private:
    void SpawnDamageNumber(AlphabeticNotation damageAmount);
    void Die();
    void Wobble();

    glm::vec3 impactPoint{0.0f};
    bool hasImpactPoint = false;
};
