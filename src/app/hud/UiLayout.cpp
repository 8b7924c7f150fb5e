/*
 * Flattens the canvas hierarchy into a list of nodes in paint order, then answers pointer queries
 * by walking that list backwards. Build handles the overlay canvases of a scene, BuildWorldCanvas
 * a single canvas; each clears the previous nodes and sets the screen origin and scale that
 * AddElement needs. AddElement recurses through the children, passing rectangle, alpha, pointer
 * state and rotation down as arguments, while origin and scale are members it changes and
 * restores.
 */
#include "app/hud/UiLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

const engine::CanvasGroup* GroupOf(const engine::GameObject& object) {
    auto* group = object.GetComponent<engine::CanvasGroup>();
    return group && group->Enabled() ? group : nullptr;
}

// A root canvas, or a nested one that draws as its own layer.
bool IsCanvasRoot(const engine::GameObject& object) {
    auto* canvas = object.GetComponent<engine::Canvas>();
    return canvas && canvas->Enabled();
}

}  // namespace

// Starts at the parent because AddElement applies the object's own group; including it here would
// count its alpha twice.
void InheritedGroupState(const engine::GameObject& object, float* alpha, bool* takesPointer) {
    *alpha = 1.0f;
    *takesPointer = true;
    for (const engine::Transform* t = object.transform().Parent(); t; t = t->Parent()) {
        if (const auto* group = GroupOf(t->gameObject())) {
            *alpha *= group->alpha;
            *takesPointer = *takesPointer && group->blocksRaycasts;
        }
    }
}

// Flipping y swaps the vertical edges: the canvas maximum becomes the top of the screen rectangle.
ScreenRect UiLayout::ToScreen(const engine::UiRect& r) const {
    ScreenRect s;
    s.min = screenOrigin + glm::vec2(r.min.x, -r.max.y) * ppu;
    s.max = screenOrigin + glm::vec2(r.max.x, -r.min.y) * ppu;
    return s;
}

void UiLayout::AddElement(const engine::GameObject& element, const engine::UiRect& parent, float alpha, bool takes,
                          bool isRoot, const Spin& spin) {
    if (!element.ActiveSelf()) return;
    if (!isRoot && IsCanvasRoot(element)) return;  // a nested canvas is its own layer
    engine::UiRect rect = parent;
    glm::vec2 pivot{0.5f};
    if (!isRoot)
        if (auto* rt = element.GetComponent<engine::RectTransform>(); rt && rt->Enabled()) {
            rect = rt->Resolve(parent);
            pivot = rt->pivot;
        }
    // A scaled element (a pulse, a pop-in, a popup scaled to nothing) draws and takes the pointer scaled
    // about its pivot, its subtree with it; the scale is taken as uniform (its x).
    const float scale = isRoot ? 1.0f : element.transform().localScale.x;
    // Drops the whole subtree, negative scales included.
    if (scale <= 0.001f) return;
    const glm::vec2 outerOrigin = screenOrigin;
    const float outerPpu = ppu;
    if (scale != 1.0f) {
        const glm::vec2 at = rect.min + rect.Size() * pivot;
        // Shifts the origin so the pivot stays put on screen. With origin 100, pivot 50 and ppu 2
        // the pivot is at 200; at scale 0.5 the origin becomes 150 and ppu 1, and 150 + 50 is
        // still 200.
        screenOrigin += glm::vec2(at.x, -at.y) * ppu * (1.0f - scale);
        ppu *= scale;
    }
    if (const auto* group = GroupOf(element)) {
        alpha *= group->alpha;
        takes = takes && group->blocksRaycasts;
    }
    ScreenRect screenRect = ToScreen(rect);
    const glm::vec2 centre = (screenRect.min + screenRect.max) * 0.5f;
    if (spin.any) {
        // Only the centre follows the parents' turn; moving both corners by the same shift keeps
        // the rectangle upright and its size unchanged.
        const glm::vec2 shift = spin.a * centre + spin.t - centre;
        screenRect.min += shift;
        screenRect.max += shift;
    }
    const glm::quat& q = element.transform().localRotation;
    const float own = 2.0f * std::atan2(q.z, q.w);  // the turn about z (UI elements turn about nothing else)
    Spin childSpin = spin;
    if (std::abs(own) > 1e-6f) {
        // Counter-clockwise on screen with y down, about the element's own centre.
        const float c = std::cos(own), s = std::sin(own);
        // glm takes columns, so a quarter turn sends (1, 0) to (0, -1), which is up on screen.
        const glm::mat2 turn(c, -s, s, c);
        childSpin.a = spin.a * turn;
        // Turns about the centre first, then applies the parents' mapping. The centre must be the
        // one from before the shift, since spin already carries that movement.
        childSpin.t = spin.a * (centre - turn * centre) + spin.t;
        childSpin.angle = spin.angle + own;
        childSpin.any = true;
    }
    // Added before its children, so they paint over it and Pick reaches them first.
    nodes.push_back({&element, screenRect, alpha, ppu, takes, childSpin.angle});
    for (const engine::Transform* child : element.transform().Children())
        AddElement(child->gameObject(), rect, alpha, takes, false, childSpin);
    // Siblings are laid out next with the same members, so this element's scale must not leak into
    // them.
    screenOrigin = outerOrigin;
    ppu = outerPpu;
}

void UiLayout::Build(const engine::Scene& scene, glm::vec2 screen, float uiScale) {
    nodes.clear();
    canvases.clear();
    scene.FindObjectsOfType(canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (engine::Canvas* canvas : canvases) {
        if (canvas->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay) continue;
        float scale = 1.0f;
        engine::CanvasSizeForScreen(*canvas, screen, &scale);
        // The floor keeps the division below finite when uiScale is zero. At a resulting ppu of
        // 1.5, a 1920 by 1080 screen gives a canvas of 1280 by 720 units.
        ppu = scale * std::max(uiScale, 0.01f);
        const glm::vec2 size = screen / ppu;
        canvas->laidOutSize = size;
        screenOrigin = screen * 0.5f;
        float alpha;
        bool takes;
        InheritedGroupState(canvas->gameObject(), &alpha, &takes);
        AddElement(canvas->gameObject(), engine::UiRect{-size * 0.5f, size * 0.5f}, alpha, takes, true, Spin{});
    }
}

void UiLayout::BuildWorldCanvas(const engine::Canvas& canvas, glm::vec2 originOnScreen, float pixelsPerUnit,
                                float alpha) {
    nodes.clear();
    ppu = pixelsPerUnit;
    screenOrigin = originOnScreen;
    float inherited;
    bool takes;
    InheritedGroupState(canvas.gameObject(), &inherited, &takes);
    const glm::vec2 half = canvas.referenceResolution * 0.5f;
    // Passing false for the pointer state means Pick finds nothing in a world canvas, whatever its
    // groups say.
    AddElement(canvas.gameObject(), engine::UiRect{-half, half}, alpha * inherited, false, true, Spin{});
}

UiPick UiLayout::Pick(glm::vec2 point) const {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->takesPointer || !it->rect.Contains(point)) continue;
        const engine::GameObject& object = *it->object;
        auto* image = object.GetComponent<engine::Image>();
        auto* ownButton = object.GetComponent<engine::Button>();
        const bool target = (image && image->Enabled() && image->raycastTarget) || (ownButton && ownButton->Enabled());
        // An element that is no target lets the search go on to whatever lies beneath it.
        if (!target) continue;
        // The hit stands even if no enabled button is found above, leaving the button null.
        UiPick pick{true, nullptr};
        // The press goes to the nearest button on the element or above it, as a click bubbles up.
        for (const engine::Transform* t = &object.transform(); t; t = t->Parent()) {
            if (auto* button = t->gameObject().GetComponent<engine::Button>(); button && button->Enabled()) {
                pick.button = button;
                break;
            }
        }
        return pick;
    }
    return {};
}

}  // namespace app
