/*
 * Moves and sizes HUD elements to suit the canvas. Add and AddLifted read an element's wide place
 * from where it stands, so they must run before Apply has moved it. Apply does its work only when
 * the size or the touch flag changes, and an upright canvas takes precedence over touch.
 */
#include "scene/components/HudShape.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void HudShape::Add(engine::GameObject& element, glm::vec2 tallOffset, glm::vec2 tallSize, glm::vec2 touchOffset) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) return;
    Place p;
    p.element.Reset(&element);
    p.wideOffset = {element.transform().localPosition.x, element.transform().localPosition.y};
    p.wideSize = rect->sizeDelta;
    p.tallOffset = tallOffset;
    p.tallSize = tallSize.x > 0.0f ? tallSize : rect->sizeDelta;
    p.touchOffset = touchOffset;
    places.push_back(p);
}

void HudShape::AddLifted(engine::GameObject& element) {
    Add(element, {}, {}, {});
    // Add records nothing for an element without a RectTransform; unchecked, the element before it
    // would be marked instead.
    if (!places.empty() && places.back().element.Get() == &element) places.back().lift = true;
}

float HudShape::Lift(glm::vec2 size) {
    // On a 1920 by 1080 canvas this is 0.385 * 1080 + 30 - 185 = 260.8 units.
    return std::max(0.0f, touchReach * std::min(size.x, size.y) + 30.0f - rowBottom);
}

void HudShape::LateUpdate() {
    if (canvas && canvas->laidOutSize.x > 0.0f) Apply(canvas->laidOutSize);
}

void HudShape::Apply(glm::vec2 size) {
    if (size == applied && touch == appliedTouch) return;
    applied = size;
    appliedTouch = touch;
    tall = size.y > size.x;
    if (keyHint) keyHint->SetActive(!touch);
    for (const Place& p : places) {
        if (!p.element) continue;
        auto* rect = p.element->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        glm::vec2 offset = tall ? p.tallOffset : touch ? p.touchOffset : p.wideOffset;
        if (p.lift) offset = p.wideOffset + glm::vec2(0.0f, tall || touch ? Lift(size) : 0.0f);
        p.element->transform().localPosition.x = offset.x;
        p.element->transform().localPosition.y = offset.y;
        rect->sizeDelta = tall ? p.tallSize : p.wideSize;
    }
    if (!windows) return;
    auto* rect = windows->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Shrunk about the centre and grown by as much, so the layer (and each window's dimmer) still
    // covers the whole canvas.
    const float s = std::clamp(std::min((size.x - 40.0f) / widestWindow, (size.y - 40.0f) / tallestWindow), 0.2f, 1.0f);
    windows->transform().localScale = {s, s, 1.0f};
    // The size delta adds to a stretched layer: at s = 0.5 it adds one full size, and twice the
    // canvas at half scale covers it exactly.
    rect->sizeDelta = size * (1.0f / s - 1.0f);
}
