/*
 * Computes UI rectangles from anchors, pivots and offsets, and the size of a canvas for a given
 * window. ResolveCanvasRect climbs the parents to the nearest Canvas, then applies Resolve on the
 * way back down, so an element is placed in its parent's finished rectangle. Nothing is cached: a
 * call reads the transforms as they are now.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// A 200×50 box with anchors and pivot at (1, 1) and offset (-10, -10), in a parent from (0, 0) to
// (1920, 1080), has its pivot at (1910, 1070) and spans (1710, 1020) to (1910, 1070).
UiRect RectTransform::Resolve(const UiRect& parent) const {
    glm::vec2 psize = parent.Size();
    glm::vec2 aMin = parent.min + psize * anchorMin;
    glm::vec2 aMax = parent.min + psize * anchorMax;
    glm::vec2 size = (aMax - aMin) + sizeDelta;
    glm::vec2 anchorPoint = aMin + (aMax - aMin) * pivot;
    glm::vec2 offset{transform().localPosition.x, transform().localPosition.y};
    glm::vec2 pivotPos = anchorPoint + offset;
    UiRect r;
    r.min = pivotPos - size * pivot;
    r.max = r.min + size;
    return r;
}

void RectTransform::Anchor(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    sizeDelta = size;
    transform().localPosition = {offset.x, offset.y, 0.0f};
}

void RectTransform::Stretch(float margin) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // sizeDelta adds to the anchors' span, so a margin of 10 in a 200-wide parent gives 200 - 20 =
    // 180, from 10 to 190.
    sizeDelta = {-2.0f * margin, -2.0f * margin};
    transform().localPosition = {0.0f, 0.0f, 0.0f};
}

Canvas* FindCanvas(const GameObject& element) {
    for (const Transform* t = &element.transform(); t; t = t->Parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

UiRect ResolveCanvasRect(const GameObject& element) {
    if (auto* canvas = element.GetComponent<Canvas>()) {
        UiRect root;
        // The root is centred on the origin: 1920×1080 spans (-960, -540) to (960, 540).
        root.min = -canvas->referenceResolution * 0.5f;
        root.max = canvas->referenceResolution * 0.5f;
        return root;
    }
    const Transform* parentT = element.transform().Parent();
    UiRect parent = parentT ? ResolveCanvasRect(parentT->gameObject()) : UiRect{};
    if (auto* rect = element.GetComponent<RectTransform>()) return rect->Resolve(parent);
    return parent;
}

glm::vec2 CanvasSizeForScreen(const Canvas& canvas, glm::vec2 screenPixels, float* pixelsPerUnit) {
    // Log-space blend of the width and height fits, the usual canvas scaler rule.
    glm::vec2 ref = canvas.referenceResolution;
    float logW = std::log2(screenPixels.x / ref.x);
    float logH = std::log2(screenPixels.y / ref.y);
    // For a 3840×1080 window and a 1920×1080 reference the fits are 2 and 1: a match of 0.5 blends
    // them to about 1.41, while expandToFit takes 1.
    float scale = canvas.expandToFit ? std::exp2(std::min(logW, logH))
                                     : std::exp2(logW + (logH - logW) * canvas.matchWidthOrHeight);
    // Held upright, a fitting canvas scales by the short side (the window's width against the reference's
    // height): fitting 1920 units into a phone's width would leave its text a few pixels high.
    if (canvas.expandToFit && screenPixels.y > screenPixels.x) scale = screenPixels.x / std::min(ref.x, ref.y);
    if (pixelsPerUnit) *pixelsPerUnit = scale;
    return screenPixels / scale;
}

}  // namespace engine
