#pragma once
// A clickable UI element; its rectangle is the element's RectTransform.
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;

    // A click from the pointer, a test or the bot. Ignored when not interactable, inactive,
    // or under a canvas group that is not interactable.
    bool Click();
    bool IsInteractable() const;
};

}  // namespace engine
