#pragma once
// Puts glove models on an avatar's hands. The player's gets the equipped glove from the glove shop; a
// display avatar (LiderBordSpawn) puts on a random glove of the shop's assets at start-up.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "shops/WeaponShopData.h"

class WeaponSpawner : public engine::Component {
public:
    static constexpr const char* kSpeedAttack = "SpeedAttack";  // animator float parameter

    std::vector<engine::Ref<engine::GameObject>> arms;  // editor: the hand anchors
    engine::Ref<engine::Animator> animatorPlayer;       // editor
    bool LiderBordSpawn = false;                        // editor: a random glove at start-up, animator untouched
    std::vector<engine::Ref<engine::GameObject>> weaponSpawn;  // the glove models made so far

    // Replaces the models on every anchor with copies of the glove's model and sets "SpeedAttack".
    void SpawnWeapon(const WeaponShopData& weaponData);

    // Display mode only; needs the glove shop registered (its assets are drawn from).
    void Start() override;

private:
    void ClearModels();
    void PutOn(const WeaponShopData& weaponData);
};
