#pragma once
// Draws the scene's UI model with ImGui draw lists: screen canvases (images, sprites, fills, texts,
// canvas-group fades) over world-space canvases, 3D labels and floating numbers projected with the
// renderer's camera. It reads the model every frame and keeps no copy of it.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "app/hud/UiLayout.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Scene;
struct Texture;
struct Sprite;
}

namespace app {

class FontSet;
class TouchControls;
struct FrameCamera;

class HudPainter {
public:
    // `screen` in points (ImGui's display size).
    void Paint(const engine::Scene& scene, ImDrawList& draw, const FontSet& fonts, const FrameCamera& camera,
               glm::vec2 screen, float uiScale) {
        Paint(scene, draw, draw, fonts, camera, screen, uiScale);
    }
    // The world's labels and bars into `world`, the screen HUD (which goes over them) into `screenHud`.
    void Paint(const engine::Scene& scene, ImDrawList& world, ImDrawList& screenHud, const FontSet& fonts,
               const FrameCamera& camera, glm::vec2 screen, float uiScale);
    // The screen layout of the last Paint (what the player sees), for picking.
    const UiLayout& ScreenLayout() const { return screenLayout; }
    // Drops what the last Paint laid out, before the scene it points into goes.
    void Forget();
    // The draw-list texture of a decoded picture (0 when it has none); unset, pictures are not drawn.
    std::function<void*(const std::shared_ptr<const engine::Texture>&)> textureFor;

private:
    struct WorldItem {
        float depth;  // clip w: larger is farther
        const void* component;
        int kind;  // 0 Text3D, 1 FloatingText, 2 world canvas
    };

    void PaintNodes(const UiLayout& layout, ImDrawList& draw, const FontSet& fonts);
    void PaintWorld(const engine::Scene& scene, ImDrawList& draw, const FontSet& fonts, const FrameCamera& camera,
                    glm::vec2 screen);
    void WarnUnknownSprite(const std::string& sprite);
    void PaintPicture(ImDrawList& draw, const engine::Sprite& sprite, glm::vec4 color, const UiNode& node);

    UiLayout screenLayout;
    UiLayout worldLayout;
    std::vector<WorldItem> worldItems;  // reused
    // The screen HUD's visible panels this frame: a world label or bar that would cover one is not drawn.
    std::vector<ScreenRect> hudPanels;  // reused
    void GatherHudPanels(glm::vec2 screen);
    bool CoversHud(const ScreenRect& rect) const;
    std::unordered_set<std::string> warnedSprites;
};

// Text laid out in a rectangle: wrapped to its width, aligned per line, with an optional dark outline.
// align/valign: 0 left/top, 1 centre/middle, 2 right/bottom. `rimFont` (FontSet::Outlined) draws the outline
// baked into the glyphs, in one pass; without it the outline is four offset copies under the text.
void DrawTextBlock(ImDrawList& draw, ImFont* font, float pixels, const ScreenRect& rect, std::string_view text,
                   int align, int valign, const glm::vec4& color, bool outline, ImFont* rimFont = nullptr);

// The largest size, up to `pixels`, at which `text` fits a box of `box` points with every word whole on
// its line and every line inside the box: captions shrink rather than clip or break mid-word.
float FitTextPixels(ImFont* font, float pixels, glm::vec2 box, std::string_view text);

// The on-screen joystick and buttons of touch mode, drawn over the HUD.
void PaintTouchControls(ImDrawList& draw, const TouchControls& touch, const FontSet& fonts);

}  // namespace app
