/*
 * Builds the skin shop at start and keeps its entries, buttons, avatar and stored text in step.
 * Start loads the working list, then creates and binds one button per entry. Every equip, whether
 * restored at start or asked for later, goes through ActiveButton, which ends by saving. Buttons
 * hold positions in saveData, so its order must not change once they are bound.
 */
#include "shops/ShopSkinManager.h"

#include <cmath>

#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "shops/ActiveSkinController.h"
#include "shops/ButtonSkin.h"
#include "shops/ShopStoredList.h"

AlphabeticNotation ShopSkinManager::PriceAt(size_t position) {
    // Position 0 gives 20 × 2 = 40 and position 3 gives 20 × 16 = 320.
    const float price = 20.0f * std::pow(2.0f, static_cast<float>(position + 1));
    return AlphabeticNotation(static_cast<double>(price));
}

void ShopSkinManager::Start() {
    LoadData();
    int counter = 1;
    for (SkinData& entry : saveData) {
        auto* button = SpawnShopButton<ButtonSkin>(scene(), buttonTemplate, grid.Get());
        if (button) buttonTrails.emplace_back(button);
        if (button) {
            button->Initialize(entry, *this);
            if (counter % kRewardSlotEvery == 0) button->ActiveRewardButton();
        }
        // If the stored flags mark two skins as equipped, the first wins: ActiveButton clears the
        // other flag before the loop gets there.
        if (entry.isSelect) ActiveButton(entry);
        ++counter;
    }
}

void ShopSkinManager::LoadData() {
    const std::string& stored = NimboGame::savesData.saveSkinJson;
    auto flags = stored.empty() ? std::nullopt : ShopStoredList::Read(stored, skinDatas.size(), "saveSkinJson");
    saveData = ShopStoredList::WorkingList(skinDatas, flags);
    // Prices come from the position, whatever the assets or the stored text say.
    for (size_t i = 0; i < saveData.size(); ++i) saveData[i].price = PriceAt(i);
    // Unreadable text stays in the record until the next save writes a good list over it.
    if (stored.empty()) SaveData();
}

std::string ShopSkinManager::ToJson(const std::vector<SkinData>& list) {
    std::string out = "[";
    for (const SkinData& entry : list) {
        if (out.size() > 1) out += ',';
        ShopStoredList::AppendEntry(out, entry.price, nullptr, 0.0f, entry.isOpen, entry.isSelect);
    }
    out += ']';
    return out;
}

void ShopSkinManager::SaveData() {
    NimboGame::savesData.saveSkinJson = ToJson(saveData);
    NimboGame::SaveProgress();
}

void ShopSkinManager::ActiveButton(SkinData& skinData) {
    if (activeSkinController) activeSkinController->ActiveSkin(skinData);
    // skinData is itself an element of this list, so the clearing has to come before its own flag
    // is set.
    for (SkinData& entry : saveData) entry.isSelect = false;
    skinData.isOpen = true;
    skinData.isSelect = true;
    for (const engine::Ref<ButtonSkin>& button : buttonTrails)
        if (button) button->CheckState();
    SaveData();
}
