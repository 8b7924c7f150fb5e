/*
 * Swaps the models hung on a set of anchors. Both entry points first destroy the copies recorded
 * in weaponSpawn, then instantiate the chosen model once per live anchor and record the new copies
 * for the next swap to remove.
 */
#include "shops/WeaponSpawner.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Platform.h"
#include "shops/ShopWeaponManager.h"

void WeaponSpawner::ClearModels() {
    for (const engine::Ref<engine::GameObject>& model : weaponSpawn)
        if (model) scene().Destroy(*model);
    weaponSpawn.clear();
}

void WeaponSpawner::PutOn(const WeaponShopData& weaponData) {
    if (!weaponData.model) return;
    for (const engine::Ref<engine::GameObject>& arm : arms)
        if (arm) weaponSpawn.emplace_back(&scene().Instantiate(weaponData.model, &arm->transform()));
}

void WeaponSpawner::SpawnWeapon(const WeaponShopData& weaponData) {
    ClearModels();
    PutOn(weaponData);
    if (animatorPlayer) animatorPlayer->SetFloat(kSpeedAttack, weaponData.speedAttackBonus);
}

void WeaponSpawner::Start() {
    if (!LiderBordSpawn) return;
    ClearModels();
    const ShopWeaponManager* shop = ShopWeaponManager::Instance();
    if (!shop || shop->WeaponShopDatas.empty()) return;
    const int count = static_cast<int>(shop->WeaponShopDatas.size());
    // The empty check above has to come first: with count 0 there would be no valid index to draw.
    PutOn(shop->WeaponShopDatas[static_cast<size_t>(engine::Platform::Current().Rng().Range(0, count))]);
}
