#pragma once
// The glove shop: copies the glove assets into its working list, restores the owned and equipped flags
// from saveWeaponJson, builds one button per glove, dresses the avatar's hands, and offers the next
// locked glove after the equipped one for a rewarded video (id 3000) at most once a minute.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shops/WeaponShopData.h"

class ButtonWeaponShop;
class WeaponSpawner;

class ShopWeaponManager : public Singleton<ShopWeaponManager> {
public:
    static constexpr int kRewardId = 3000;
    static constexpr float RewardActivationTime = 60.0f;  // seconds between offers

    // ---- Editor references ----
    engine::Template buttonTemplate;  // one shop button carrying a ButtonWeaponShop
    engine::Ref<engine::GameObject> grid;
    engine::Ref<WeaponSpawner> weaponSpawner;  // on the player's avatar
    std::vector<WeaponShopData> WeaponShopDatas;  // the glove assets, in shop order; never changed
    engine::Ref<engine::CanvasGroup> containerRewardWeapon;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::Image> iconRewardBoxing;
    engine::Ref<engine::Text> countSpeedTextReward;

    // ---- State ----
    std::vector<WeaponShopData> saveData;      // working copies, same order as the assets
    std::vector<engine::Ref<ButtonWeaponShop>> buttonWeapon;  // in creation order
    WeaponShopData* dataReward = nullptr;      // the entry of saveData offered, or none
    float timer = 0.0f;                        // game seconds since the last offer check that passed; stops at 60
    WeaponShopData* currentData = nullptr;     // the entry equipped last

    // Marks the glove (an entry of saveData) owned and equipped, refreshes the buttons, dresses the
    // avatar and saves.
    void ActiveButton(WeaponShopData& weaponData);
    // Shows the offer once 60 s have passed since the last call that passed this check.
    void ActiveContainerReward();

    void LoadData();
    void SaveData();
    static std::string ToJson(const std::vector<WeaponShopData>& list);
    void ShowRewardWeapon();
    void Rewarded(int id);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Subscription<int> rewardSubscription;
};
