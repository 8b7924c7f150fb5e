/*
 * Turns a sprite id into shapes in an ImGui draw list. DrawSprite and IsKnownSprite both go
 * through Dispatch, the one table from ids to painters: the first runs the painter it is handed,
 * the second ignores it, so they agree on which ids exist. Painters work in a unit square, (0, 0)
 * top-left to (1, 1) bottom-right, and Pen converts positions, lengths and colours for the target.
 * Shapes cover those added before them, so the order of calls within a painter matters. Nothing is
 * kept between calls.
 */
#include "app/hud/SpriteIcons.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <imgui.h>

namespace app {

namespace {

constexpr float kPi = 3.14159265f;

// Drawing context: a square box of side `s` centred in the target rectangle, in unit coordinates.
struct Pen {
    // A reference, so a Pen must not outlive the draw list it was made for; DrawSprite makes one
    // for each call.
    ImDrawList& d;
    ImVec2 origin;  // top-left of the square
    float s;
    glm::vec4 tint;

    // With the origin at (100, 50) and a side of 40, P(0.5, 0.25) is (120, 60).
    ImVec2 P(float x, float y) const { return {origin.x + x * s, origin.y + y * s}; }
    // For radii, roundings and stroke widths, which thus grow with the icon: 0.07 is 2.8 at a side
    // of 40.
    float L(float v) const { return v * s; }
    // Takes channels from 0 to 255 and multiplies each by the tint: 200 under a tint of 0.5 comes
    // out as 100. The conversion clamps, so a tint above 1 brightens no further than full.
    ImU32 C(int r, int g, int b, int a = 255) const {
        return ImGui::ColorConvertFloat4ToU32(
            ImVec4(r / 255.0f * tint.x, g / 255.0f * tint.y, b / 255.0f * tint.z, a / 255.0f * tint.w));
    }
    void Circle(float x, float y, float r, ImU32 fill) const { d.AddCircleFilled(P(x, y), L(r), fill); }
    // The 0 lets ImGui choose the number of segments from the radius.
    void Ring(float x, float y, float r, ImU32 col, float w) const { d.AddCircle(P(x, y), L(r), col, 0, L(w)); }
    void Box(float x0, float y0, float x1, float y1, ImU32 fill, float round = 0.0f) const {
        d.AddRectFilled(P(x0, y0), P(x1, y1), fill, L(round));
    }
    void Frame(float x0, float y0, float x1, float y1, ImU32 col, float round, float w) const {
        d.AddRect(P(x0, y0), P(x1, y1), col, L(round), 0, L(w));
    }
    // The corners are in unit coordinates although their type is ImVec2; a point that has already
    // been through P would be scaled twice.
    void Tri(ImVec2 a, ImVec2 b, ImVec2 c, ImU32 fill) const {
        d.AddTriangleFilled(P(a.x, a.y), P(b.x, b.y), P(c.x, c.y), fill);
    }
    void Line(float x0, float y0, float x1, float y1, ImU32 col, float w) const {
        d.AddLine(P(x0, y0), P(x1, y1), col, L(w));
    }
    // Angles are in radians and, as y points down, run clockwise: 0 is right, half of pi is down,
    // pi is left. PathStroke also empties the path, so the next shape starts afresh.
    void Arc(float x, float y, float r, float a0, float a1, ImU32 col, float w) const {
        d.PathArcTo(P(x, y), L(r), a0, a1);
        d.PathStroke(col, 0, L(w));
    }
};

void Cup(const Pen& p) {
    const ImU32 gold = p.C(255, 196, 48), dark = p.C(178, 112, 14), shine = p.C(255, 240, 170);
    p.Arc(0.22f, 0.34f, 0.13f, kPi * 0.5f, kPi * 1.5f, dark, 0.07f);  // handles
    p.Arc(0.78f, 0.34f, 0.13f, -kPi * 0.5f, kPi * 0.5f, dark, 0.07f);
    // From 0 to pi is the lower half of the circle, and the fill closes it with a straight edge at
    // y = 0.2, which the rim's box then overlaps. Calls made directly on the draw list need P and
    // L written out.
    p.d.PathArcTo(p.P(0.5f, 0.2f), p.L(0.3f), 0.0f, kPi);  // bowl: flat rim, round bottom
    p.d.PathFillConvex(gold);
    p.Box(0.2f, 0.14f, 0.8f, 0.22f, gold, 0.03f);
    p.Box(0.44f, 0.5f, 0.56f, 0.7f, dark);       // stem
    p.Box(0.3f, 0.7f, 0.7f, 0.8f, gold, 0.03f);  // base
    p.Box(0.24f, 0.8f, 0.76f, 0.88f, dark, 0.03f);
    p.Box(0.3f, 0.2f, 0.36f, 0.42f, shine, 0.03f);  // highlight
}

void Fist(const Pen& p) {
    const ImU32 red = p.C(232, 64, 52), dark = p.C(140, 24, 20), light = p.C(255, 130, 110);
    for (int i = 0; i < 4; ++i) p.Circle(0.3f + 0.135f * i, 0.3f, 0.1f, red);  // knuckles
    p.Box(0.2f, 0.3f, 0.8f, 0.7f, red, 0.12f);                                 // hand
    // Starts at 1 because four knuckles have three gaps: the lines stand at x = 0.365, 0.5 and
    // 0.635, about midway between the circles.
    for (int i = 1; i < 4; ++i) p.Line(0.23f + 0.135f * i, 0.24f, 0.23f + 0.135f * i, 0.42f, dark, 0.025f);
    p.Box(0.16f, 0.46f, 0.62f, 0.6f, light, 0.07f);  // thumb
    p.Box(0.3f, 0.7f, 0.7f, 0.88f, dark, 0.04f);     // wrist
    for (int i = 0; i < 3; ++i)
        p.Line(0.06f, 0.2f + 0.2f * i, 0.14f, 0.24f + 0.2f * i, p.C(255, 220, 80), 0.04f);  // impact marks
}

void Glove(const Pen& p) {
    const ImU32 red = p.C(214, 40, 40), dark = p.C(120, 16, 16), white = p.C(245, 245, 245), shine = p.C(255, 140, 130);
    p.Circle(0.5f, 0.42f, 0.3f, red);
    p.Circle(0.24f, 0.5f, 0.13f, red);  // thumb
    p.Box(0.3f, 0.62f, 0.72f, 0.74f, red, 0.04f);
    p.Box(0.3f, 0.72f, 0.72f, 0.9f, white, 0.05f);  // cuff
    p.Line(0.3f, 0.8f, 0.72f, 0.8f, dark, 0.03f);
    p.Circle(0.58f, 0.3f, 0.08f, shine);
    // The outline comes last, so the thumb and the lower box, which overlap the main circle, don't
    // hide it.
    p.Ring(0.5f, 0.42f, 0.3f, dark, 0.025f);
}

void Pet(const Pen& p, int index) {
    static constexpr int kPalette[][3] = {{240, 170, 80},  {150, 110, 80},  {200, 200, 210}, {255, 210, 140},
                                          {120, 120, 130}, {250, 140, 170}, {130, 190, 250}, {170, 230, 140}};
    // Eight colours and four kinds of ears repeat together every eight numbers: pet_12 takes
    // colour 12 % 8 = 4 and ears 12 % 4 = 0, a cat, and looks just like pet_4. The index must not
    // be negative, which SuffixNumber sees to.
    const auto& c = kPalette[static_cast<size_t>(index) % std::size(kPalette)];
    const ImU32 fur = p.C(c[0], c[1], c[2]), dark = p.C(c[0] / 3, c[1] / 3, c[2] / 3), inner = p.C(255, 190, 200);
    switch (index % 4) {
        case 0:  // cat: pointed ears
            p.Tri({0.18f, 0.45f}, {0.22f, 0.08f}, {0.48f, 0.3f}, fur);
            p.Tri({0.82f, 0.45f}, {0.78f, 0.08f}, {0.52f, 0.3f}, fur);
            p.Tri({0.25f, 0.36f}, {0.25f, 0.16f}, {0.4f, 0.3f}, inner);
            p.Tri({0.75f, 0.36f}, {0.75f, 0.16f}, {0.6f, 0.3f}, inner);
            break;
        case 1:  // dog: floppy ears
            p.Box(0.1f, 0.25f, 0.3f, 0.65f, dark, 0.1f);
            p.Box(0.7f, 0.25f, 0.9f, 0.65f, dark, 0.1f);
            break;
        case 2:  // bear: round ears
            p.Circle(0.24f, 0.26f, 0.12f, fur);
            p.Circle(0.76f, 0.26f, 0.12f, fur);
            p.Circle(0.24f, 0.26f, 0.06f, inner);
            p.Circle(0.76f, 0.26f, 0.06f, inner);
            break;
        default:  // bunny: long ears
            p.Box(0.28f, 0.02f, 0.42f, 0.4f, fur, 0.07f);
            p.Box(0.58f, 0.02f, 0.72f, 0.4f, fur, 0.07f);
            p.Box(0.32f, 0.08f, 0.38f, 0.36f, inner, 0.03f);
            p.Box(0.62f, 0.08f, 0.68f, 0.36f, inner, 0.03f);
            break;
    }
    // Painted after the ears so that the face covers their lower ends.
    p.Circle(0.5f, 0.56f, 0.33f, fur);
    p.Circle(0.5f, 0.68f, 0.14f, p.C(255, 245, 230));  // muzzle
    p.Circle(0.38f, 0.5f, 0.055f, p.C(30, 30, 40));
    p.Circle(0.62f, 0.5f, 0.055f, p.C(30, 30, 40));
    p.Circle(0.39f, 0.485f, 0.018f, p.C(255, 255, 255));
    p.Circle(0.63f, 0.485f, 0.018f, p.C(255, 255, 255));
    p.Tri({0.45f, 0.62f}, {0.55f, 0.62f}, {0.5f, 0.68f}, p.C(60, 30, 30));
    p.Ring(0.5f, 0.56f, 0.33f, dark, 0.02f);
}

void TrailSwatch(const Pen& p) {
    // White in the picture, so the tint (the trail's colour) shows true.
    const ImU32 head = p.C(255, 255, 255), tail = p.C(255, 255, 255, 0);
    // The colours go clockwise from the top-left corner, so the swatch fades in from left to
    // right. The tail is white with zero alpha rather than black, which keeps the blend from
    // turning grey halfway.
    p.d.AddRectFilledMultiColor(p.P(0.08f, 0.3f), p.P(0.92f, 0.7f), tail, head, head, tail);
    p.Circle(0.78f, 0.5f, 0.16f, head);
    p.Line(0.2f, 0.4f, 0.6f, 0.4f, p.C(255, 255, 255, 140), 0.03f);
    p.Line(0.3f, 0.6f, 0.62f, 0.6f, p.C(255, 255, 255, 140), 0.03f);
}

void Video(const Pen& p) {
    p.Box(0.06f, 0.2f, 0.94f, 0.8f, p.C(150, 60, 220), 0.14f);
    p.Frame(0.06f, 0.2f, 0.94f, 0.8f, p.C(255, 255, 255, 200), 0.14f, 0.035f);
    p.Tri({0.4f, 0.33f}, {0.4f, 0.67f}, {0.68f, 0.5f}, p.C(255, 255, 255));
}

void Gift(const Pen& p) {
    const ImU32 box = p.C(60, 170, 240), lid = p.C(40, 140, 215), ribbon = p.C(250, 210, 60), dark = p.C(200, 150, 20);
    p.Box(0.16f, 0.42f, 0.84f, 0.9f, box, 0.04f);
    p.Box(0.1f, 0.3f, 0.9f, 0.44f, lid, 0.04f);
    p.Box(0.44f, 0.3f, 0.56f, 0.9f, ribbon);
    p.Tri({0.5f, 0.3f}, {0.24f, 0.12f}, {0.26f, 0.3f}, ribbon);  // bow
    p.Tri({0.5f, 0.3f}, {0.76f, 0.12f}, {0.74f, 0.3f}, ribbon);
    // The knot goes on last, over the point where the two halves of the bow meet.
    p.Circle(0.5f, 0.29f, 0.06f, dark);
}

void Lock(const Pen& p) {
    const ImU32 metal = p.C(250, 195, 60), dark = p.C(150, 100, 20), shackle = p.C(190, 190, 200);
    // From pi to two pi is the upper half, as y points down. The two lines carry its ends at x =
    // 0.3 and 0.7 down to 0.5, where the body, painted next and starting at 0.48, covers them.
    p.Arc(0.5f, 0.42f, 0.2f, kPi, 2.0f * kPi, shackle, 0.09f);
    p.Line(0.3f, 0.42f, 0.3f, 0.5f, shackle, 0.09f);
    p.Line(0.7f, 0.42f, 0.7f, 0.5f, shackle, 0.09f);
    p.Box(0.18f, 0.48f, 0.82f, 0.9f, metal, 0.08f);
    p.Circle(0.5f, 0.64f, 0.06f, dark);
    p.Box(0.475f, 0.64f, 0.525f, 0.78f, dark, 0.02f);
}

void Star(const Pen& p) {
    ImVec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step. Even points lie on the outer radius and
        // odd ones on the inner, which makes five tips.
        float a = -kPi / 2 + i * kPi / 5;
        float r = (i % 2 == 0) ? 0.45f : 0.19f;
        pts[i] = p.P(0.5f + r * std::cos(a), 0.53f + r * std::sin(a));
    }
    const ImU32 gold = p.C(255, 205, 50);
    // A star is not convex, so it is filled as ten triangles around its centre; the modulo joins
    // the last point to the first. The points are already converted, which is why this bypasses
    // Tri.
    for (int i = 0; i < 10; ++i) p.d.AddTriangleFilled(p.P(0.5f, 0.53f), pts[i], pts[(i + 1) % 10], gold);
    p.d.AddPolyline(pts, 10, p.C(190, 120, 10), ImDrawFlags_Closed, p.L(0.03f));
}

void Coin(const Pen& p) {
    p.Circle(0.5f, 0.5f, 0.42f, p.C(230, 160, 30));
    p.Circle(0.5f, 0.5f, 0.33f, p.C(255, 210, 70));
    p.Box(0.44f, 0.3f, 0.56f, 0.7f, p.C(230, 160, 30), 0.04f);
}

void Sound(const Pen& p, bool off) {
    const ImU32 white = p.C(255, 255, 255);
    p.Box(0.14f, 0.38f, 0.34f, 0.62f, white, 0.03f);
    p.Tri({0.3f, 0.5f}, {0.56f, 0.16f}, {0.56f, 0.84f}, white);
    if (off) {
        p.Line(0.64f, 0.36f, 0.88f, 0.64f, p.C(240, 70, 60), 0.08f);
        p.Line(0.88f, 0.36f, 0.64f, 0.64f, p.C(240, 70, 60), 0.08f);
    } else {
        // An arc of 60 degrees either side of straight right, like the larger one after it; both
        // take the place of the red cross.
        p.Arc(0.56f, 0.5f, 0.14f, -kPi / 3, kPi / 3, white, 0.06f);
        p.Arc(0.56f, 0.5f, 0.28f, -kPi / 3, kPi / 3, white, 0.06f);
    }
}

// "pet_12" → 12; "pet" → 0.
int SuffixNumber(std::string_view sprite, std::string_view prefix) {
    // Needs at least one character after the underscore, so "pet_" also gives 0.
    if (sprite.size() <= prefix.size() + 1) return 0;
    std::string_view digits = sprite.substr(prefix.size() + 1);
    int n = 0;
    // On text that isn't a number, or one too large for an int, from_chars leaves n at 0. It stops
    // at the first non-digit, so "pet_7b" gives 7, and it accepts a minus sign, which is why the
    // result is raised to 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return std::max(n, 0);
}

// The name must end or go on with an underscore: "pet" and "pet_3" match, "petal" doesn't. The
// size is checked before the character after the prefix is read.
bool HasPrefix(std::string_view sprite, std::string_view prefix) {
    return sprite == prefix ||
           (sprite.starts_with(prefix) && sprite.size() > prefix.size() && sprite[prefix.size()] == '_');
}

// Hands the matching painter to `visit` and returns its answer, or false for an unknown id. Each
// painter is a lambda of its own type, so the visitor has to be generic. A new sprite needs just a
// line here to be both known and drawable.
template <class Visit>
bool Dispatch(std::string_view s, Visit&& visit) {
    if (s == "cup") return visit([](const Pen& p) { Cup(p); });
    if (s == "damage" || s == "fist") return visit([](const Pen& p) { Fist(p); });
    if (s == "glove") return visit([](const Pen& p) { Glove(p); });
    // The number is read now and stored in the painter, which later needs only the Pen.
    if (HasPrefix(s, "pet")) return visit([n = SuffixNumber(s, "pet")](const Pen& p) { Pet(p, n); });
    if (HasPrefix(s, "trail")) return visit([](const Pen& p) { TrailSwatch(p); });
    if (s == "video") return visit([](const Pen& p) { Video(p); });
    if (s == "gift") return visit([](const Pen& p) { Gift(p); });
    if (s == "lock") return visit([](const Pen& p) { Lock(p); });
    if (s == "star") return visit([](const Pen& p) { Star(p); });
    if (s == "coin") return visit([](const Pen& p) { Coin(p); });
    if (s == "sound") return visit([](const Pen& p) { Sound(p, false); });
    if (s == "sound_off") return visit([](const Pen& p) { Sound(p, true); });
    if (s == "circle") return visit([](const Pen& p) { p.Circle(0.5f, 0.5f, 0.5f, p.C(255, 255, 255)); });
    if (s == "check")
        return visit([](const Pen& p) {
            const ImVec2 pts[] = {p.P(0.15f, 0.52f), p.P(0.4f, 0.76f), p.P(0.86f, 0.26f)};
            // No closing flag, so the three points stay an open tick.
            p.d.AddPolyline(pts, 3, p.C(90, 220, 90), 0, p.L(0.13f));
        });
    if (s == "close")
        return visit([](const Pen& p) {
            p.Line(0.2f, 0.2f, 0.8f, 0.8f, p.C(255, 255, 255), 0.13f);
            p.Line(0.8f, 0.2f, 0.2f, 0.8f, p.C(255, 255, 255), 0.13f);
        });
    if (s == "gear")
        return visit([](const Pen& p) {
            // Eight thick spokes, 45 degrees apart, reach out to 0.44; the disc of radius 0.33
            // covers their inner part, leaving teeth 0.11 long, and the dark circle makes the
            // hole.
            for (int k = 0; k < 8; ++k) {
                const float a = 3.14159265f * 0.25f * static_cast<float>(k);
                p.Line(0.5f, 0.5f, 0.5f + 0.44f * std::cos(a), 0.5f + 0.44f * std::sin(a), p.C(220, 225, 240), 0.16f);
            }
            p.Circle(0.5f, 0.5f, 0.33f, p.C(220, 225, 240));
            p.Circle(0.5f, 0.5f, 0.14f, p.C(40, 44, 70));
        });
    if (s == "arrow")
        return visit([](const Pen& p) {
            // The shaft runs to 0.6 and the head begins at 0.55, so no gap shows between them.
            p.Box(0.12f, 0.4f, 0.6f, 0.6f, p.C(255, 255, 255), 0.03f);
            p.Tri({0.55f, 0.18f}, {0.55f, 0.82f}, {0.9f, 0.5f}, p.C(255, 255, 255));
        });
    return false;
}

}  // namespace

bool DrawSprite(ImDrawList& draw, std::string_view sprite, const ImVec2& min, const ImVec2& max,
                const glm::vec4& tint) {
    const float side = std::min(max.x - min.x, max.y - min.y);
    // An empty or inverted rectangle draws nothing, yet the answer still says whether the id is
    // known.
    if (side <= 0.0f) return IsKnownSprite(sprite);
    // Centres the square along the longer side: a rectangle from (0, 0) to (60, 40) gives a side
    // of 40 and an origin of (10, 0), so sprites are never stretched.
    const ImVec2 origin{(min.x + max.x - side) * 0.5f, (min.y + max.y - side) * 0.5f};
    const Pen pen{draw, origin, side, tint};
    return Dispatch(sprite, [&](auto&& paint) {
        paint(pen);
        return true;
    });
}

bool IsKnownSprite(std::string_view sprite) {
    // Painters are received but not run, so this needs no draw list and can be asked at any time.
    return Dispatch(sprite, [](auto&&) { return true; });
}

}  // namespace app
