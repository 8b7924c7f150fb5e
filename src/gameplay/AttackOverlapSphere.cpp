#include "gameplay/AttackOverlapSphere.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/IDamageable.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "gameplay/Wall.h"

void AttackOverlapSphere::Start() { playerStatisticsUi.Reset(PlayerStatisticsUi::Instance()); }

void AttackOverlapSphere::AttackEnemiesInRange() {
    if (!playerStatisticsUi) playerStatisticsUi.Reset(PlayerStatisticsUi::Instance());
    scene().Physics().OverlapSphere(transform().Position(), attackRadius, colliders);
    bool hit = false;
    for (engine::Collider* collider : colliders) {
        auto* target = collider->gameObject().GetComponent<IDamageable>();
        if (!target) continue;
        hit = true;
        // The point of the wall nearest the glove is where the punch lands.
        if (auto* wall = collider->gameObject().GetComponent<Wall>()) {
            const engine::Bounds box = collider->WorldBounds();
            wall->SetImpactPoint(glm::clamp(transform().Position(), box.Min(), box.Max()));
        }
        // Read anew for each target: a bag hit earlier in this same punch has already raised it.
        const PlayerStatisticsUi* stats = playerStatisticsUi.Get();
        target->TakeDamage(stats ? stats->GetFullDamage() : AlphabeticNotation::zero);
    }
    colliders.clear();
    if (engine::SoundSource* source = audioSource.Get()) {
        source->clip = soundAttack[hit ? 0 : 1];
        source->Play();
    }
}
