#pragma once
// The skin shop: the skin assets copied into a working list priced by position (40, 80, 160, …), the
// owned and equipped flags restored from saveSkinJson, one button per skin with every fourth a reward
// slot, and the equipped skin on the player's avatar.
#include <string>
#include <vector>

#include "core/AlphabeticNotation.h"
#include "core/Singleton.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "shops/SkinData.h"

class ActiveSkinController;
class ButtonSkin;

class ShopSkinManager : public Singleton<ShopSkinManager> {
public:
    static constexpr int kRewardSlotEvery = 4;  // buttons 4, 8, 12, … are reward slots

    // ---- Editor references ----
    engine::Template buttonTemplate;  // one shop button carrying a ButtonSkin
    engine::Ref<engine::GameObject> grid;
    engine::Ref<ActiveSkinController> activeSkinController;  // on the player's avatar
    std::vector<SkinData> skinDatas;  // the skin assets, in shop order; read by display avatars too

    // ---- State ----
    std::vector<SkinData> saveData;  // working copies
    std::vector<engine::Ref<ButtonSkin>> buttonTrails;  // in creation order

    // The skin (an entry of saveData) on the avatar, then owned and the only one equipped; saves.
    void ActiveButton(SkinData& skinData);

    // 20 × 2^(position + 1) in single precision: 40, 80, 160, …
    static AlphabeticNotation PriceAt(size_t position);

    void LoadData();
    void SaveData();
    static std::string ToJson(const std::vector<SkinData>& list);

    void Start() override;
};
