/*
 * Carries a wall's health from reset to collapse. SetHeath stands the wall up and fills it;
 * TakeDamage subtracts a hit, shows sparks and number, then hands over to Wobble while health
 * remains or to Die when it runs out. UpdateHeath copies the result to the bar and text. SetHeath,
 * Die and Wobble all scale the same transform, so each kills the running tweens before it sets a
 * scale.
 */
#include "gameplay/Wall.h"

#include <string>

#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/render/FloatingText.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "tutorial/Tutorial.h"

void Wall::Start() {
    playerStatisticsUi.Reset(PlayerStatisticsUi::Instance());
    ActiveBar(true);
}

void Wall::ActiveBar(bool active) {
    if (canvasBar) canvasBar->gameObject().SetActive(active);
}

void Wall::SetHeath(AlphabeticNotation maxHealthValue, int indexEnemyValue) {
    if (!colliderBox) colliderBox.Reset(GetComponent<engine::Collider>());
    maxHealth = maxHealthValue;
    Health = maxHealthValue;
    indexEnemy = indexEnemyValue;
    // A shrink still running from the last run would otherwise flatten the revived wall.
    scene().Tweens().KillTarget(&transform());
    transform().localScale = glm::vec3(1.0f);
    deathEnemy = false;
    if (colliderBox) colliderBox->SetEnabled(true);
    UpdateHeath();
}

void Wall::UpdateHeath() {
    // The quotient is taken in AlphabeticNotation and only then narrowed to float: 30 left of 120
    // fills 0.25 of the bar.
    if (bar) bar->fillAmount = static_cast<float>(static_cast<double>(Health / maxHealth));
    if (healthText) healthText->text = Health.ToStringNewView();
}

void Wall::TakeDamage(AlphabeticNotation damageAmount) {
    if (deathEnemy) return;
    Health = Health - damageAmount;
    if (hasImpactPoint && effectHit) effectHit->transform().SetPosition(impactPoint);
    SpawnDamageNumber(damageAmount);
    if (effectHit) effectHit->Play();
    // Cleared only after the sparks and SpawnDamageNumber have read it; a later hit without its
    // own point then falls back to damageNumberOffset.
    hasImpactPoint = false;
    if (static_cast<double>(Health) <= 0.0) {
        Die();
    } else {
        Wobble();
    }
    UpdateHeath();
}

void Wall::SpawnDamageNumber(AlphabeticNotation damageAmount) {
    std::string label = "-";
    label += damageAmount.ToStringNewView();
    // At the glove when the hit test said where it struck (a little up, so the number clears the sparks).
    const glm::vec3 at =
        hasImpactPoint ? impactPoint + glm::vec3(0.0f, 0.6f, 0.0f) : transform().Position() + damageNumberOffset;
    if (!damageNumber) {
        engine::FloatingText::Spawn(scene(), at, std::move(label));
        return;
    }
    engine::GameObject& popup = scene().Instantiate(damageNumber);
    popup.transform().SetPosition(at);
    if (auto* floating = popup.GetComponent<engine::FloatingText>()) floating->text = std::move(label);
}

void Wall::Die() {
    // Pins health to exactly zero, so a hit larger than what was left still reads as empty when
    // TakeDamage calls UpdateHeath afterwards.
    Health = AlphabeticNotation::zero;
    deathEnemy = true;
    if (!NimboGame::savesData.tutorial)
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->AddWall();
    if (colliderBox) colliderBox->SetEnabled(false);
    engine::TweenRunner& tweens = scene().Tweens();
    tweens.KillTarget(&transform());
    tweens.ScaleTo(transform(), 0.0f, shrinkSeconds);
}

void Wall::Wobble() {
    engine::TweenRunner& tweens = scene().Tweens();
    tweens.KillTarget(&transform());
    engine::Transform* wall = &transform();
    // The callback runs later, when the wall may be gone, so self is tested before the raw
    // transform pointer is touched.
    engine::Ref<Wall> self(this);
    tweens.ScaleTo(*wall, wobbleScale, wobbleSeconds).OnComplete([self, wall] {
        if (self) self->scene().Tweens().ScaleTo(*wall, 1.0f, wobbleSeconds);
    });
}
