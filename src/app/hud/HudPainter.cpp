#include "app/hud/HudPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <imgui.h>

#include "app/hud/FontSet.h"
#include "app/hud/GlyphOutline.h"
#include "app/hud/SpriteIcons.h"
#include "app/hud/TouchControls.h"
#include "app/render/Renderer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/FloatingText.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265f;

ImU32 Color(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, std::clamp(c.w, 0.0f, 1.0f)));
}
ImVec2 V(glm::vec2 v) { return {v.x, v.y}; }

// A pie over `fraction` of a turn, starting `from` turns clockwise past 12 o'clock; clipped by the caller.
void Pie(ImDrawList& draw, ImVec2 centre, float radius, float from, float fraction, ImU32 color) {
    const int segments = std::max(3, static_cast<int>(48 * fraction));
    const float a0 = -kPi / 2 + 2 * kPi * from, a1 = a0 + 2 * kPi * fraction;
    ImVec2 prev{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)};
    for (int i = 1; i <= segments; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        ImVec2 next{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
        draw.AddTriangleFilled(centre, prev, next, color);
        prev = next;
    }
}

// As many points as keep the outline within the draw list's circle error (0.3 points by default): a small
// ellipse in a 40-point icon needs far fewer than 32, and a software rasteriser pays for each triangle.
int EllipseSegments(float radius) {
    const float error = std::min(ImGui::GetStyle().CircleTessellationMaxError, radius);
    if (radius <= 0.0f || error <= 0.0f) return 8;
    const int n = static_cast<int>(std::ceil(kPi / std::acos(1.0f - error / radius)));
    return std::clamp((n + 1) & ~1, 8, 32);
}

ImU32 Tinted(const glm::vec4& c, const glm::vec4& tint) { return Color(c * tint); }

// `rotation`: counter-clockwise on screen, radians, about the square's centre.
void PaintShapes(ImDrawList& draw, const engine::IconShapes& shapes, ImVec2 min, ImVec2 max, const glm::vec4& tint,
                 float rotation) {
    const float side = std::min(max.x - min.x, max.y - min.y);
    const ImVec2 o{(min.x + max.x - side) * 0.5f, (min.y + max.y - side) * 0.5f};
    const float cs = std::cos(rotation), sn = std::sin(rotation);
    const auto P = [&](glm::vec2 p) {
        const glm::vec2 d = p - glm::vec2(0.5f);
        return ImVec2{o.x + (0.5f + d.x * cs + d.y * sn) * side, o.y + (0.5f - d.x * sn + d.y * cs) * side};
    };
    const bool turned = rotation != 0.0f;
    using K = engine::IconShape::Kind;
    for (const engine::IconShape& s : shapes) {
        const ImU32 c = Tinted(s.color, tint);
        switch (s.kind) {
            case K::Circle: draw.AddCircleFilled(P(s.a), s.r * side, c); break;
            case K::Ellipse: {
                // A fan of points round the ellipse; ImGui 1.86 has no ellipse primitive.
                const int n = EllipseSegments(std::max(s.b.x, s.b.y) * side);
                for (int i = 0; i < n; ++i) {
                    const float t = 2 * kPi * static_cast<float>(i) / n;
                    draw.PathLineTo(P(s.a + glm::vec2(std::cos(t) * s.b.x, std::sin(t) * s.b.y)));
                }
                draw.PathFillConvex(c);
                break;
            }
            case K::Box:
                if (turned)  // a turned box loses its rounded corners
                    draw.AddQuadFilled(P(s.a), P({s.b.x, s.a.y}), P(s.b), P({s.a.x, s.b.y}), c);
                else
                    draw.AddRectFilled(P(s.a), P(s.b), c, s.r * side);
                break;
            case K::Triangle: draw.AddTriangleFilled(P(s.a), P(s.b), P(s.c), c); break;
            case K::Ring: draw.AddCircle(P(s.a), s.r * side, c, 0, s.w * side); break;
            case K::Line: draw.AddLine(P(s.a), P(s.b), c, s.w * side); break;
        }
    }
}

// Cuts what was drawn since vertex `first` to the box by moving the vertices onto its edges. Exact for
// the boxes and rounded bars a fill cuts across, and unlike a clip rectangle it does not split the
// HUD into another draw (a software rasteriser pays for each).
void ClampVertices(ImDrawList& draw, int first, ImVec2 min, ImVec2 max) {
    for (int i = first; i < draw.VtxBuffer.Size; ++i) {
        ImVec2& p = draw.VtxBuffer[i].pos;
        p.x = std::clamp(p.x, min.x, max.x);
        p.y = std::clamp(p.y, min.y, max.y);
    }
}

void PaintImage(ImDrawList& draw, const engine::Image& image, const UiNode& node, bool* unknown) {
    glm::vec4 color = image.color;
    color.w *= node.alpha;
    if (color.w <= 0.002f) return;
    ImVec2 min = V(node.rect.min), max = V(node.rect.max);
    if (max.x <= min.x || max.y <= min.y) return;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const bool clipped =
        image.fillMethod == engine::FillMethod::Horizontal || image.fillMethod == engine::FillMethod::Vertical;
    // A plain bar is cut by moving its vertices; pictures keep the clip rectangle.
    const bool plainBar = clipped && image.sprite.empty() && !image.shapes;
    const int firstVertex = draw.VtxBuffer.Size;
    ImVec2 clipMin = min, clipMax = max;
    if (clipped) {
        if (fill <= 0.0f) return;
        if (image.fillMethod == engine::FillMethod::Horizontal)
            clipMax.x = min.x + (max.x - min.x) * fill;
        else
            clipMin.y = max.y - (max.y - min.y) * fill;  // vertical fills from the bottom
        if (!plainBar) draw.PushClipRect(clipMin, clipMax, true);
    }
    const bool radial = image.fillMethod == engine::FillMethod::Radial360;
    const ImVec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
    const float radius = std::hypot(max.x - min.x, max.y - min.y) / 2;  // reaches the corners
    if (!image.sprite.empty() && DrawSprite(draw, image.sprite, min, max, color)) {
        if (radial && fill < 1.0f) {
            // The part still to fill is shaded, as a cooldown over the picture.
            draw.PushClipRect(min, max, true);
            Pie(draw, centre, radius, fill, 1.0f - fill, IM_COL32(0, 0, 0, static_cast<int>(150 * color.w)));
            draw.PopClipRect();
        }
    } else if (image.sprite.empty() && image.shapes) {
        // A picture from game data alone: no box behind it.
    } else {
        *unknown = !image.sprite.empty();
        if (radial) {
            if (fill > 0.0f) {
                // A box rounded into a disc fills as a round pie; any other box to its corners.
                const float half = std::min(max.x - min.x, max.y - min.y) / 2;
                const bool disc = image.cornerRadius * node.pixelsPerUnit >= half - 0.5f;
                draw.PushClipRect(min, max, true);
                Pie(draw, centre, disc ? half : radius, 0.0f, fill, Color(color));
                draw.PopClipRect();
            }
        } else {
            float corner =
                std::min(image.cornerRadius * node.pixelsPerUnit, std::min(max.x - min.x, max.y - min.y) / 2);
            draw.AddRectFilled(min, max, Color(color), std::max(corner, 0.0f));
        }
    }
    if (image.shapes) PaintShapes(draw, *image.shapes, min, max, color, node.rotation);
    if (plainBar) ClampVertices(draw, firstVertex, clipMin, clipMax);
    else if (clipped) draw.PopClipRect();
}

int AlignIndex(engine::TextAlign a) {
    return a == engine::TextAlign::Left ? 0 : a == engine::TextAlign::Center ? 1 : 2;
}
int VAlignIndex(engine::TextVAlign a) {
    return a == engine::TextVAlign::Top ? 0 : a == engine::TextVAlign::Middle ? 1 : 2;
}

// Screen position and clip w of a world point; false when it is behind the camera.
bool Project(const FrameCamera& camera, glm::vec2 screen, const glm::vec3& world, glm::vec2* out, float* w) {
    glm::vec4 clip = camera.projection * camera.view * glm::vec4(world, 1.0f);
    if (clip.w <= 0.05f) return false;
    glm::vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    *out = {(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};
    *w = clip.w;
    return true;
}

// Points on screen for one world unit at clip depth w (vertical).
float PointsPerWorldUnit(const FrameCamera& camera, glm::vec2 screen, float w) {
    return std::abs(camera.projection[1][1]) / w * screen.y * 0.5f;
}

}  // namespace

float FitTextPixels(ImFont* font, float pixels, glm::vec2 box, std::string_view text) {
    if (!font || text.empty() || pixels < 1.0f || box.x <= 0.0f || box.y <= 0.0f) return pixels;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Widths scale with the size: measure once, at the asked size.
    float widest = 0.0f;
    for (const char* s = begin; s < end;) {
        const char* e = s;
        while (e < end && *e != ' ' && *e != '\n') ++e;
        if (e > s) widest = std::max(widest, font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, s, e).x);
        s = e + 1;
    }
    float px = pixels;
    if (widest > box.x) px *= box.x / widest * 0.98f;
    for (int round = 0; round < 24 && px > 4.0f; ++round) {
        const float scale = px / font->FontSize;
        int lines = 0;
        for (const char* s = begin; s < end && lines < 64;) {
            // A little narrower than the box: the face baked for the smaller size runs a hair wider.
            const char* lineEnd = font->CalcWordWrapPositionA(scale, s, end, std::max(box.x * 0.97f, px));
            if (lineEnd == s) lineEnd = s + 1;
            const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(lineEnd - s)));
            if (nl) lineEnd = nl;
            ++lines;
            s = lineEnd;
            if (s < end && *s == '\n') ++s;
            while (!nl && s < end && *s == ' ') ++s;
        }
        // As DrawTextBlock stacks them: 1.15 of the size a line (one line needs only its own height).
        const float height = lines == 1 ? px : px * 1.15f * static_cast<float>(lines);
        if (height <= box.y + 0.5f) return px;
        px *= 0.92f;
    }
    return px;
}

void DrawTextBlock(ImDrawList& draw, ImFont* font, float pixels, const ScreenRect& rect, std::string_view text,
                   int align, int valign, const glm::vec4& color, bool outline, ImFont* rimFont) {
    if (text.empty() || !font || pixels < 1.0f || color.w <= 0.002f) return;
    const float scale = pixels / font->FontSize;
    const float wrapWidth = std::max(rect.Size().x, pixels);
    const char* begin = text.data();
    const char* end = begin + text.size();
    struct Line {
        const char* b;
        const char* e;
        float width;
    };
    Line lines[32];
    int count = 0;
    for (const char* s = begin; s < end && count < 32;) {
        const char* lineEnd = font->CalcWordWrapPositionA(scale, s, end, wrapWidth);
        if (lineEnd == s) lineEnd = s + 1;  // a single glyph wider than the box still shows
        const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(lineEnd - s)));
        if (nl) lineEnd = nl;
        float width = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, s, lineEnd).x;
        lines[count++] = {s, lineEnd, width};
        s = lineEnd;
        if (s < end && *s == '\n') ++s;
        while (!nl && s < end && *s == ' ') ++s;  // a wrapped line does not start with the break's space
    }
    const float lineHeight = pixels * 1.15f;
    const float total = lineHeight * static_cast<float>(count);
    float y = valign == 0 ? rect.min.y : valign == 1 ? (rect.min.y + rect.max.y - total) / 2 : rect.max.y - total;
    y += (lineHeight - pixels) / 2;
    const ImU32 fillColor = Color(color);
    const ImU32 edge = IM_COL32(16, 18, 28, static_cast<int>(std::clamp(color.w, 0.0f, 1.0f) * 210));
    const float o = RimOffsetPixels(pixels);
    for (int i = 0; i < count; ++i, y += lineHeight) {
        const Line& line = lines[i];
        float x = align == 0   ? rect.min.x
                  : align == 1 ? (rect.min.x + rect.max.x - line.width) / 2
                               : rect.max.x - line.width;
        if (outline && rimFont) {
            // The same four copies, baked into the glyphs.
            draw.AddText(rimFont, pixels, {x, y}, fillColor, line.b, line.e);
            continue;
        }
        if (outline) {
            // Four diagonal copies: reads as a full rim at HUD sizes for half the fill of eight.
            static constexpr float kDirs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
            for (const auto& d : kDirs) draw.AddText(font, pixels, {x + d[0] * o, y + d[1] * o}, edge, line.b, line.e);
        }
        draw.AddText(font, pixels, {x, y}, fillColor, line.b, line.e);
    }
}

void HudPainter::WarnUnknownSprite(const std::string& sprite) {
    if (warnedSprites.insert(sprite).second)
        engine::Log::Warning("Unknown sprite '" + sprite + "' drawn as a plain box");
}

void HudPainter::PaintPicture(ImDrawList& draw, const engine::Sprite& sprite, glm::vec4 color, const UiNode& node) {
    void* id = textureFor(sprite.texture);
    if (!id || !sprite.texture) return;
    color.w *= node.alpha;
    // The sprite's rectangle counts from the texture's lower-left corner; the draw list's from its top.
    const float w = static_cast<float>(sprite.texture->width), h = static_cast<float>(sprite.texture->height);
    const ImVec2 uv0{sprite.rect.x / w, 1.0f - (sprite.rect.y + sprite.rect.w) / h};
    const ImVec2 uv1{(sprite.rect.x + sprite.rect.z) / w, 1.0f - sprite.rect.y / h};
    draw.AddImage(id, V(node.rect.min), V(node.rect.max), uv0, uv1, Color(color));
}

void HudPainter::PaintNodes(const UiLayout& layout, ImDrawList& draw, const FontSet& fonts) {
    for (const UiNode& node : layout.Nodes()) {
        if (node.alpha <= 0.002f) continue;
        const engine::GameObject& object = *node.object;
        if (auto* image = object.GetComponent<engine::Image>(); image && image->Enabled()) {
            bool unknown = false;
            PaintImage(draw, *image, node, &unknown);
            if (unknown) WarnUnknownSprite(image->sprite);
            if (image->picture && textureFor) PaintPicture(draw, *image->picture, image->color, node);
        }
        if (auto* raw = object.GetComponent<engine::RawImage>(); raw && raw->Enabled() && raw->texture && textureFor)
            PaintPicture(draw, *engine::Sprite::Whole(raw->texture), raw->color, node);
        if (auto* text = object.GetComponent<engine::Text>(); text && text->Enabled() && !text->text.empty()) {
            glm::vec4 color = text->color;
            color.w *= node.alpha;
            float px = FitTextPixels(fonts.Bold(text->fontSize * node.pixelsPerUnit), text->fontSize * node.pixelsPerUnit,
                                     node.rect.Size(), text->text);
            // Again in the face it will draw with (each baked size runs a little differently), until it holds.
            for (int round = 0; round < 4; ++round) {
                const float again = FitTextPixels(fonts.Bold(px), px, node.rect.Size(), text->text);
                if (again >= px) break;
                px = again;
            }
            DrawTextBlock(draw, fonts.Bold(px), px, node.rect, text->text, AlignIndex(text->align),
                          VAlignIndex(text->valign), color, text->outline, fonts.Outlined(px, text->text));
        }
    }
}

void HudPainter::PaintWorld(const engine::Scene& scene, ImDrawList& draw, const FontSet& fonts,
                            const FrameCamera& camera, glm::vec2 screen) {
    worldItems.clear();
    for (const auto& object : scene.Objects()) {
        if (object->IsDestroyPending() || !object->ActiveInHierarchy()) continue;
        for (const auto& c : object->Components()) {
            if (!c->Enabled()) continue;
            int kind = -1;
            if (dynamic_cast<const engine::Text3D*>(c.get()))
                kind = 0;
            else if (dynamic_cast<const engine::FloatingText*>(c.get()))
                kind = 1;
            if (kind < 0) {
                auto* canvas = dynamic_cast<const engine::Canvas*>(c.get());
                if (!canvas || canvas->renderMode != engine::CanvasRenderMode::WorldSpace) continue;
                kind = 2;
            }
            glm::vec2 at;
            float w;
            if (!Project(camera, screen, object->transform().Position(), &at, &w)) continue;
            worldItems.push_back({w, c.get(), kind});
        }
    }
    // Far first, so nearer labels and bars cover farther ones.
    std::sort(worldItems.begin(), worldItems.end(),
              [](const WorldItem& a, const WorldItem& b) { return a.depth > b.depth; });
    for (const WorldItem& item : worldItems) {
        const auto* component = static_cast<const engine::Component*>(item.component);
        glm::vec2 at;
        float w;
        Project(camera, screen, component->transform().Position(), &at, &w);
        const float unit = PointsPerWorldUnit(camera, screen, w);
        if (item.kind == 2) {
            const auto& canvas = *static_cast<const engine::Canvas*>(component);
            const float ppu = unit * canvas.worldUnitsPerPixel * component->transform().LossyScale().y;
            if (ppu < 0.01f) continue;
            worldLayout.BuildWorldCanvas(canvas, at, ppu, 1.0f);
            const glm::vec2 half = canvas.referenceResolution * ppu * 0.5f;
            if (CoversHud({at - half, at + half})) continue;
            PaintNodes(worldLayout, draw, fonts);
            continue;
        }
        std::string_view text;
        glm::vec4 color;
        float size;
        if (item.kind == 0) {
            const auto& label = *static_cast<const engine::Text3D*>(component);
            text = label.text, color = label.color, size = label.size;
        } else {
            const auto& popup = *static_cast<const engine::FloatingText*>(component);
            text = popup.text, color = popup.color, size = popup.size;
            color.w *= popup.Alpha();
        }
        const float px = std::min(size * unit, screen.y * 0.5f);
        if (px < 3.0f) continue;
        ImFont* font = fonts.Bold(px);
        const float halfWidth = font ? font->CalcTextSizeA(px, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x * 0.5f
                                     : px * static_cast<float>(text.size()) * 0.3f;
        if (CoversHud({at - glm::vec2(halfWidth, px * 0.6f), at + glm::vec2(halfWidth, px * 0.6f)})) continue;
        ScreenRect box{at - glm::vec2(screen.x, px), at + glm::vec2(screen.x, px)};
        // World labels always use the bold face: thin strokes vanish against the scene.
        DrawTextBlock(draw, font, px, box, text, 1, 1, color, true, fonts.Outlined(px, text));
    }
}

void HudPainter::GatherHudPanels(glm::vec2 screen) {
    hudPanels.clear();
    const float screenArea = screen.x * screen.y;
    for (const UiNode& node : screenLayout.Nodes()) {
        if (node.alpha <= 0.05f) continue;
        const auto* image = node.object->GetComponent<engine::Image>();
        if (!image || !image->Enabled() || image->color.w <= 0.05f) continue;
        const glm::vec2 size = node.rect.Size();
        // A window's dimmer covers the whole screen and draws over the world anyway.
        if (size.x * size.y > screenArea * 0.5f) continue;
        hudPanels.push_back(node.rect);
    }
}

bool HudPainter::CoversHud(const ScreenRect& r) const {
    for (const ScreenRect& p : hudPanels)
        if (r.min.x < p.max.x && r.max.x > p.min.x && r.min.y < p.max.y && r.max.y > p.min.y) return true;
    return false;
}

void HudPainter::Forget() {
    screenLayout = UiLayout();
    worldLayout = UiLayout();
    worldItems.clear();
    hudPanels.clear();
}

void HudPainter::Paint(const engine::Scene& scene, ImDrawList& world, ImDrawList& screenHud, const FontSet& fonts,
                       const FrameCamera& camera, glm::vec2 screen, float uiScale) {
    // The screen HUD is laid out first so the world's labels can keep off its panels; it draws last, on top.
    screenLayout.Build(scene, screen, uiScale);
    GatherHudPanels(screen);
    PaintWorld(scene, world, fonts, camera, screen);
    PaintNodes(screenLayout, screenHud, fonts);
}

void PaintTouchControls(ImDrawList& draw, const TouchControls& touch, const FontSet& fonts) {
    using C = TouchControls::Control;
    const TouchControls::Round& stick = touch.Stick();
    draw.AddCircleFilled(V(stick.centre), stick.radius, IM_COL32(20, 24, 36, 90), 48);
    draw.AddCircle(V(stick.centre), stick.radius, IM_COL32(255, 255, 255, 120), 48, 3.0f);
    const glm::vec2 knob = stick.centre + touch.StickOffset();
    draw.AddCircleFilled(V(knob), stick.radius * 0.42f, IM_COL32(255, 255, 255, touch.Held(C::Stick) ? 200 : 140), 32);
    struct Face {
        C control;
        const char* label;
        ImU32 color;
    };
    const Face faces[] = {{C::Fire, "Fire", IM_COL32(230, 70, 60, 255)},
                          {C::Jump, "Jump", IM_COL32(60, 150, 240, 255)},
                          {C::ZoomIn, "+", IM_COL32(90, 90, 110, 255)},
                          {C::ZoomOut, "-", IM_COL32(90, 90, 110, 255)}};
    for (const Face& f : faces) {
        const TouchControls::Round& r = touch.Button(f.control);
        const bool held = touch.Held(f.control);
        ImU32 fill = (f.color & 0x00FFFFFF) | (static_cast<ImU32>(held ? 230 : 150) << IM_COL32_A_SHIFT);
        draw.AddCircleFilled(V(r.centre), r.radius, fill, 40);
        draw.AddCircle(V(r.centre), r.radius, IM_COL32(255, 255, 255, 170), 40, 2.5f);
        const float px = r.radius * (f.label[1] ? 0.55f : 1.1f);
        ScreenRect box{r.centre - glm::vec2(r.radius), r.centre + glm::vec2(r.radius)};
        DrawTextBlock(draw, fonts.Bold(px), px, box, f.label, 1, 1, glm::vec4(1.0f), true,
                      fonts.Outlined(px, f.label));
    }
}

}  // namespace app
