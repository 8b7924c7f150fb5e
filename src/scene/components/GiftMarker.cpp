/*
 * Each late update looks for an active gift button that can be pressed, and switches the marker
 * only when the answer changes.
 */
#include "scene/components/GiftMarker.h"

#include "engine/ui/Button.h"
#include "rewards/DailyButton.h"
#include "rewards/DailyManager.h"

void GiftMarker::LateUpdate() {
    if (!gifts || !marker) return;
    bool ready = false;
    for (const auto& button : gifts->buttons)
        ready = ready || (button && button->activeButton && button->currentButton && button->currentButton->interactable);
    if (marker->ActiveSelf() != ready) marker->SetActive(ready);
}
