/*
 * Runs a single gift from waiting to collected. The owner binds the button with SetDailyManage,
 * feeds it clock texts through SetTimer and calls Active when the time is up. A click then sends
 * the reward back through the owner. The flags activeButton and collected hold the progress, and
 * Start rebuilds the visuals from them.
 */
#include "rewards/DailyButton.h"

#include "analytics/AnalyticsEventLogger.h"
#include "rewards/DailyManager.h"

void DailyButton::Start() {
    if (auto* image = GetComponent<engine::Image>()) image->color = color32[static_cast<size_t>(dailyTypeButton)];
    if (buttonObj) buttonObj->SetActive(false);
    if (currentButton) {
        // A token of 0 means not yet subscribed, so a repeated Start does not add a second handler
        // that would grant the gift twice per click.
        if (clickToken == 0) {
            engine::Ref<DailyButton> self(this);
            clickToken = currentButton->onClick.Subscribe([self] {
                if (self) self->ClickButton();
            });
        }
        currentButton->interactable = false;
    }
    // Ready or taken before a reload that carried the gifts over: shown so again.
    if (activeButton) {
        if (currentButton) currentButton->interactable = !collected;
        if (buttonObj) buttonObj->SetActive(!collected);
        if (collected) ShowCollected();
    }
}

void DailyButton::ShowCollected() {
    if (timerText) timerText->gameObject().SetActive(false);
    if (arrow) arrow->SetActive(true);
}

void DailyButton::SetDailyManage(DailyManager& manager, int index) {
    indexButton = index + 1;
    dailyManager.Reset(&manager);
    count = count + AlphabeticNotation::zero;
    switch (dailyTypeButton) {
        case DailyTypeButton::Damage:
        case DailyTypeButton::Cup:
            // Damage takes sprite 0 and Cup sprite 1, matching the order of imageIcon.
            if (icon) icon->sprite = imageIcon[dailyTypeButton == DailyTypeButton::Damage ? 0 : 1];
            if (addBonusCountText) addBonusCountText->text = "x" + count.ToString();
            break;
        case DailyTypeButton::Pet:
            if (icon) {
                // The sprite name is cleared because a pet is drawn from shapes; without a model
                // the pet's own icon is used.
                icon->sprite.clear();
                icon->shapes = petData.model ? petData.model->icon : petData.icon;
            }
            if (addBonusCountText) addBonusCountText->gameObject().SetActive(false);
            break;
    }
}

void DailyButton::SetTimer(const std::string& timer) {
    if (!activeButton && timerText) timerText->text = timer;
}

void DailyButton::Active(bool active) {
    // The owner calls this again on every tick after the time has run out. Without the
    // activeButton test, the next tick would make a collected gift clickable again.
    if (!active || activeButton) return;
    activeButton = true;
    if (currentButton) currentButton->interactable = true;
    if (buttonObj) buttonObj->SetActive(true);
    if (dailyManager) dailyManager->ActiveNewObj();
}

// Grants the reward by kind and logs it with the position counted from 1, so the third button's
// cup gift logs "3_gift_cup_X" plus the amount. activeButton stays true afterwards, which keeps
// later ticks from reopening the gift.
void DailyButton::ClickButton() {
    AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance();
    const std::string index = std::to_string(indexButton);
    switch (dailyTypeButton) {
        case DailyTypeButton::Damage: {
            const AlphabeticNotation value(static_cast<double>(count));
            if (dailyManager) dailyManager->AddDamage(value);
            if (analytics) analytics->LogGiftProgress(index + "_gift_damage_X" + count.ToString());
            break;
        }
        case DailyTypeButton::Cup: {
            const AlphabeticNotation value(static_cast<double>(count));
            if (dailyManager) dailyManager->AddCup(value);
            if (analytics) analytics->LogGiftProgress(index + "_gift_cup_X" + count.ToString());
            break;
        }
        case DailyTypeButton::Pet:
            petData.firstNumber = petData.firstNumber + AlphabeticNotation::zero;
            petData.secondNumber = petData.secondNumber + AlphabeticNotation::zero;
            if (analytics) analytics->LogGiftProgress(index + "_gift_Pet");
            if (dailyManager) dailyManager->AddPet(petData);
            break;
    }
    collected = true;
    if (currentButton) currentButton->interactable = false;
    if (effect) scene().Instantiate(effect, &transform());
    if (buttonObj) buttonObj->SetActive(false);
    ShowCollected();
}
