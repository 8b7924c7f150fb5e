#pragma once
// The three shops on the small gameplay scene: the services, the statistics hub (damage and cups), a
// house-ad service the test drives, and on request each shop with its avatar part, a grid of plain
// buttons and (gloves, trails) a reward container. Assets are built by hand so each test shows the values
// it depends on.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/GameplayFixture.h"
#include "presentation/ExampleCharacterController.h"
#include "services/AdMediationService.h"
#include "services/HouseAdService.h"
#include "shops/ActiveSkinController.h"
#include "shops/ButtonSkin.h"
#include "shops/ButtonTrail.h"
#include "shops/ButtonWeaponShop.h"
#include "shops/ShopSkinManager.h"
#include "shops/ShopTrailManager.h"
#include "shops/ShopWeaponManager.h"
#include "shops/TrailController.h"
#include "shops/WeaponSpawner.h"

namespace shops_test {

// A glove whose model names itself, so the hands show which glove they wear.
WeaponShopData Glove(double price, float factor, bool open = false, bool select = false);
TrailData Trail(double price, float factor, glm::vec4 head, bool open = false, bool select = false);
SkinData Skin(int n, double assetPrice = 999.0, bool open = false, bool select = false);

struct Container {
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> percent;
};

}  // namespace shops_test

// The bodies live in ShopFixture.cpp, compiled once.
class ShopFixture : public GameplayFixture {
protected:
    ShopFixture();
    ~ShopFixture() override;

    static ads::HouseAdSettings AdSettings();

    // The gameplay scene with only the services, the avatar and the statistics; the shops come after.
    void BuildBase();

    // One frame for the scene and the ad service.
    void Frame(int frames = 1);
    void RunGameSeconds(double seconds);
    size_t SavesSinceBase() const;

    ShopWeaponManager& AddGloveShop(std::vector<WeaponShopData> assets);
    ShopTrailManager& AddTrailShop(std::vector<TrailData> assets, bool withRenderer = true);
    ShopSkinManager& AddSkinShop(std::vector<SkinData> assets);

    ButtonWeaponShop& GloveButtonAt(size_t i);
    ButtonTrail& TrailButtonAt(size_t i);
    ButtonSkin& SkinButtonAt(size_t i);

    // Sets the damage and cups held through the hub, as play does.
    void Hold(double damage, double cups);

    std::vector<std::string> ChildNames(const engine::Ref<engine::GameObject>& anchor) const;

    std::optional<ads::ScopedAdService> adsScope;
    ads::HouseAdService* house = nullptr;
    size_t saveLinesBefore = 0;

    engine::Ref<ShopWeaponManager> gloves;
    engine::Ref<ShopTrailManager> trails;
    engine::Ref<ShopSkinManager> skins;
    engine::Ref<engine::Animator> animator;
    engine::Ref<WeaponSpawner> spawner;
    std::vector<engine::Ref<engine::GameObject>> hands;
    engine::Ref<ExampleCharacterController> controller;
    engine::Ref<TrailController> ribbonOwner;
    engine::Ref<ActiveSkinController> skinController;
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;
    shops_test::Container gloveOffer, trailOffer;

    // An animator with the two speed parameters the shops set.
    static engine::Animator& AddAnimator(engine::GameObject& avatar);

private:
    shops_test::Container AddContainer(const char* name);
};
