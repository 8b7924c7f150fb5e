/*
 * Puts a skin's texture on the listed renderers, either a given skin or one picked at random from
 * the shop.
 */
#include "shops/ActiveSkinController.h"

#include "engine/platform/Platform.h"
#include "shops/ShopSkinManager.h"

void ActiveSkinController::ActiveSkin(const SkinData& skinData) {
    for (const engine::Ref<engine::MeshRenderer>& renderer : meshRenderers) {
        if (!renderer) continue;
        // The material is copied, changed and assigned back, so its other settings stay as they
        // were.
        engine::Material material = renderer->material;
        material.textureId = skinData.sprite;
        renderer->material = material;
    }
}

void ActiveSkinController::ActiveSkin() {
    if (!liderbordPlayer) return;
    const ShopSkinManager* shop = ShopSkinManager::Instance();
    // An empty list leaves nothing to pick.
    if (!shop || shop->skinDatas.empty()) return;
    const int count = static_cast<int>(shop->skinDatas.size());
    ActiveSkin(shop->skinDatas[static_cast<size_t>(engine::Platform::Current().Rng().Range(0, count))]);
}
