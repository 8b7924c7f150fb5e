/*
 * Switches a shop button's widgets between locked, owned and equipped from the two flags of its
 * entry. Each widget is optional: a missing one is skipped and the rest still change.
 */
#include "shops/ShopButton.h"

#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace {

void Show(engine::Component* widget, bool visible) {
    if (widget) widget->gameObject().SetActive(visible);
}

void Tint(engine::Button* button, const glm::vec4& color) {
    if (!button) return;
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->color = color;
}

}  // namespace

std::string ShopButton::EquipCaption() {
    return NimboGame::EnvironmentData.language == "ru" ? "Активировать" : "装备";
}

void ShopButton::ShowState(bool isOpen, bool isSelect) {
    // Cleared first, so the two early returns below leave no mark on an item that is not equipped.
    if (arrowOpen) arrowOpen->SetActive(false);
    if (!isOpen) {
        Show(equipText.Get(), false);
        Show(priceText.Get(), true);
        Tint(currentButton.Get(), colorsButton[0]);
        return;
    }
    Show(equipText.Get(), true);
    Show(priceText.Get(), false);
    if (!isSelect) {
        if (equipText) equipText->text = EquipCaption();
        // The equipped state hides this button, so it has to be shown again once another item is
        // equipped.
        Show(currentButton.Get(), true);
        Tint(currentButton.Get(), colorsButton[2]);
        return;
    }
    Show(currentButton.Get(), false);
    if (arrowOpen) arrowOpen->SetActive(true);
}
