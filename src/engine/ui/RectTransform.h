#pragma once
// Layout of a UI element inside its parent's rectangle. The element's offset from its anchor is the
// object's Transform localPosition (x, y), so position tweens move UI as well. Units: canvas units,
// y up, origin at the parent rect's anchor point.
#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};  // bottom-left, canvas units
    glm::vec2 max{0.0f};  // top-right
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};  // size beyond the anchors' span

    // This element's rectangle given its parent's (without scale).
    UiRect Resolve(const UiRect& parent) const;
    // Sets anchors, pivot and size in one go: a fixed-size box at an anchor point.
    void Anchor(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0});
    // Stretches over the parent with a margin on every side.
    void Stretch(float margin = 0.0f);
};

// The rectangle of an element in its canvas, walking up to the canvas root.
// Elements without a RectTransform fill their parent.
UiRect ResolveCanvasRect(const GameObject& element);
// The canvas root of an element, or null.
class Canvas* FindCanvas(const GameObject& element);
// The canvas-space size of a screen canvas for a window of the given pixel size, and the pixel scale.
glm::vec2 CanvasSizeForScreen(const Canvas& canvas, glm::vec2 screenPixels, float* pixelsPerUnit = nullptr);

}  // namespace engine
