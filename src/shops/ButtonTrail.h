#pragma once
// One trail's button in the trail shop: its colour, price and percentage, and buy-or-equip on click.
#include "core/AlphabeticNotation.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "shops/ShopButton.h"
#include "shops/TrailData.h"

class ShopTrailManager;

class ButtonTrail : public ShopButton {
public:
    engine::Ref<engine::Image> trailImage;  // editor: tinted with the trail's first colour

    size_t trailData = 0;       // this button's entry: its position in the shop's saveData
    bool bound = false;         // Initialize has run
    AlphabeticNotation price;   // plain copy of the price
    engine::Ref<ShopTrailManager> trailManager;

    void Initialize(TrailData& trail, ShopTrailManager& trailManager);
    void CheckState();
    void BuyTrail();
    TrailData* Entry() const;

    void Start() override;
    void OnEnable() override;
};
