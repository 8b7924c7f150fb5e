#pragma once
// One glove's button in the glove shop: its picture, price and percentage, and buy-or-equip on click.
#include "core/AlphabeticNotation.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "shops/ShopButton.h"
#include "shops/WeaponShopData.h"

class ShopWeaponManager;

class ButtonWeaponShop : public ShopButton {
public:
    engine::Ref<engine::Image> icon;  // editor: the glove's picture

    size_t weaponShopData = 0;        // this button's entry: its position in the shop's saveData
    bool bound = false;               // Initialize has run
    AlphabeticNotation price;         // this button's copy of the price (normalised)
    engine::Ref<ShopWeaponManager> shopTrailManager;  // the owning glove shop

    // `weapon` is an entry of the shop's saveData.
    void Initialize(WeaponShopData& weapon, ShopWeaponManager& shopTrailManager);
    void CheckState();
    void BuyWeapon();
    WeaponShopData* Entry() const;

    void Start() override;
    void OnEnable() override;
};
