/*
 * Raises onClick only when the button and its surroundings allow it.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The walk starts at the button's own object, and one blocking group at any level is enough.
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (auto* group = t->gameObject().GetComponent<CanvasGroup>(); group && !group->interactable) return false;
    return true;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
