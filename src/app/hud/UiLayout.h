#pragma once
// Lays out the scene's screen canvases for a window: every visible UI element with its rectangle in window
// points (origin top-left, y down), its faded alpha and whether it takes the pointer. The painter draws
// this list front to back; the input bridge picks the topmost element under the pointer from it.
#include <vector>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Scene;
}  // namespace engine

namespace app {

struct ScreenRect {
    glm::vec2 min{0.0f};  // top-left, points
    glm::vec2 max{0.0f};  // bottom-right
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    glm::vec2 Size() const { return max - min; }
};

struct UiNode {
    const engine::GameObject* object = nullptr;
    ScreenRect rect;
    float alpha = 1.0f;          // product of the CanvasGroup alphas above and on it
    float pixelsPerUnit = 1.0f;  // points per canvas unit (font sizes, corner radii)
    bool takesPointer = true;    // no CanvasGroup above it lets clicks through
    // Turn of the element's pictures (counter-clockwise on screen, radians): its own transform's turn about
    // z plus its parents'. A turned parent carries its children round its centre; rectangles and texts
    // stay upright, pictures drawn from shapes turn with it.
    float rotation = 0.0f;
};

// The element under a point: `hit` when something there takes the pointer (the press is the UI's, not the
// game's); `button` is the nearest Button on it or above it, or null.
struct UiPick {
    bool hit = false;
    engine::Button* button = nullptr;
};

class UiLayout {
public:
    // `screen` in points; `uiScale` multiplies the canvas scaler's scale (1 = as designed).
    // Canvases draw by sortingOrder (stable in scene order); children in hierarchy order, after their parent.
    void Build(const engine::Scene& scene, glm::vec2 screen, float uiScale);
    // A world canvas laid out around `originOnScreen` (its pivot) at `pixelsPerUnit`.
    void BuildWorldCanvas(const engine::Canvas& canvas, glm::vec2 originOnScreen, float pixelsPerUnit, float alpha);

    const std::vector<UiNode>& Nodes() const { return nodes; }
    UiPick Pick(glm::vec2 point) const;

private:
    // Adds `element` and its subtree; `parent` is the parent's rectangle in canvas units (y up).
    // The turn that the parents hand down: screen points p go to a·p + t.
    struct Spin {
        glm::mat2 a{1.0f};
        glm::vec2 t{0.0f};
        float angle = 0.0f;
        bool any = false;
    };
    void AddElement(const engine::GameObject& element, const engine::UiRect& parent, float alpha, bool takes,
                    bool isRoot, const Spin& spin);
    ScreenRect ToScreen(const engine::UiRect& r) const;

    std::vector<UiNode> nodes;
    std::vector<engine::Canvas*> canvases;  // reused
    // The tree being added: screen point of canvas (0, 0) and points per canvas unit.
    glm::vec2 screenOrigin{0.0f};
    float ppu = 1.0f;
};

// Alpha and pointer state that the CanvasGroups above `object` (itself excluded) hand down.
void InheritedGroupState(const engine::GameObject& object, float* alpha, bool* takesPointer);

}  // namespace app
