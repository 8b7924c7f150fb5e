#pragma once
// Fades a whole UI subtree and decides whether it takes pointer input.
#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;            // multiplies every child's colour alpha, 0..1
    bool blocksRaycasts = true;    // false: clicks pass through the subtree
    bool interactable = true;      // false: buttons in the subtree do not react
};

}  // namespace engine
