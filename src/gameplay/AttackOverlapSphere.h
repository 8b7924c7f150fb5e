#pragma once
// The hit test of one punch, run by the punch clips' impact event: everything damageable whose collider
// touches a sphere around this component's place on the avatar takes the player's full damage.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/SoundSource.h"

class PlayerStatisticsUi;

class AttackOverlapSphere : public engine::Component {
public:
    float attackRadius = 5.0f;                           // world units
    engine::Ref<PlayerStatisticsUi> playerStatisticsUi;  // cached at start-up
    engine::Ref<engine::SoundSource> audioSource;        // editor: plays the punch sound
    std::array<std::string, 2> soundAttack;              // editor: clip ids, [0] a hit, [1] a punch into the air
    // Colliders found by the test in progress; emptied afterwards (the capacity is kept).
    std::vector<engine::Collider*> colliders;

    // One hit test. Every damageable collider counts, so one punch can hit the bag and several walls.
    void AttackEnemiesInRange();

    void Start() override;
};
