#pragma once
// One skin's button in the skin shop: buy-or-equip, or, as a reward slot, a video button that earns
// the skin (reward id 1000).
#include "core/AlphabeticNotation.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "services/AdMediationService.h"
#include "shops/ShopButton.h"
#include "shops/SkinData.h"

class ShopSkinManager;

class ButtonSkin : public ShopButton {
public:
    static constexpr int kRewardId = 1000;

    engine::Ref<engine::Image> skinImage;      // editor: the skin's icon
    engine::Ref<engine::Button> rewardButton;  // editor: requests the video; starts hidden

    size_t skinData = 0;        // this button's entry: its position in the shop's saveData
    bool bound = false;         // Initialize has run
    AlphabeticNotation price;   // copy of the price
    engine::Ref<ShopSkinManager> skinManager;
    // This button has asked for a video. Cleared when its skin is granted and when the video closes or
    // fails to load, so it grants once and can be tried again.
    bool activeReward = false;

    void Initialize(SkinData& skinData, ShopSkinManager& skinManager);
    void CheckState();
    // Makes this button a reward slot: a locked skin shows the video button in place of the buy button.
    void ActiveRewardButton();
    void GetSkin(int id);
    void GetWeaponReward();
    void BuySkin();
    void ActiveReward();
    SkinData* Entry() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ClearPending();
    engine::Subscription<int> rewardSubscription;
    engine::Subscription<> closedSubscription;
    engine::Subscription<const ads::LoadError&> failedSubscription;
};
