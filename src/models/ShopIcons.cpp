/*
 * Builds the shop pictures of gloves and ball skins as flat lists of coloured shapes in a unit
 * square. Each builder lays down a darker, slightly larger silhouette, then the coloured body,
 * then the details chosen by the entry's shape or pattern string, and last the highlights. The
 * order of the pushes matters, because the picture relies on later shapes covering earlier ones.
 * No state is kept between calls: each call returns a fresh list.
 */
#include "models/ShopIcons.h"

#include <array>

namespace {

using engine::IconShape;
using Kind = engine::IconShape::Kind;

// The helpers fill IconShape by position: kind, colour, three points, radius, line width. A new
// field in the middle of that struct would silently shift these values.
IconShape Circle(glm::vec2 c, float r, glm::vec4 color) { return {Kind::Circle, color, c, {}, {}, r, 0.0f}; }
// The second point carries the two radii here, not a position.
IconShape Ellipse(glm::vec2 c, glm::vec2 radii, glm::vec4 color) { return {Kind::Ellipse, color, c, radii, {}, 0.0f, 0.0f}; }
// The radius field holds the corner rounding, so 0 gives square corners.
IconShape Box(glm::vec2 a, glm::vec2 b, float corner, glm::vec4 color) { return {Kind::Box, color, a, b, {}, corner, 0.0f}; }
IconShape Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) { return {Kind::Line, color, a, b, {}, 0.0f, width}; }
IconShape Ring(glm::vec2 c, float r, float width, glm::vec4 color) { return {Kind::Ring, color, c, {}, {}, r, width}; }
IconShape Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
    return {Kind::Triangle, color, a, b, c, 0.0f, 0.0f};
}

// Scales red, green and blue but keeps alpha, so a translucent colour stays equally translucent.
// With f = 0.55 a channel of 0.8 becomes 0.44.
glm::vec4 Darker(glm::vec4 c, float f) { return {c.x * f, c.y * f, c.z * f, c.w}; }

}  // namespace

std::shared_ptr<const engine::IconShapes> GloveIcon(const GloveDef& g) {
    auto shapes = std::make_shared<engine::IconShapes>();
    const glm::vec4 outline = Darker(g.color, 0.55f);
    // The cuff goes in first so that the glove body overlaps its upper edge: the round outline
    // reaches y = 0.42 + 0.32 = 0.74, past the cuff's start at 0.7.
    shapes->push_back(Box({0.3f, 0.7f}, {0.7f, 0.92f}, 0.05f, g.trim));  // cuff
    if (g.shape == "block") {
        // The outline is the same box grown by 0.04 on each side, which leaves an even dark border
        // once the fill covers it.
        shapes->push_back(Box({0.16f, 0.12f}, {0.84f, 0.74f}, 0.12f, outline));
        shapes->push_back(Box({0.2f, 0.16f}, {0.8f, 0.7f}, 0.1f, g.color));
        shapes->push_back(Box({0.46f, 0.16f}, {0.54f, 0.7f}, 0.0f, g.trim));
    } else if (g.shape == "long") {
        shapes->push_back(Ellipse({0.5f, 0.42f}, {0.27f, 0.36f}, outline));
        shapes->push_back(Ellipse({0.5f, 0.42f}, {0.23f, 0.32f}, g.color));
        shapes->push_back(Box({0.27f, 0.6f}, {0.73f, 0.66f}, 0.0f, g.trim));
    } else if (g.shape == "bell") {
        shapes->push_back(Circle({0.5f, 0.4f}, 0.36f, outline));
        shapes->push_back(Circle({0.5f, 0.4f}, 0.32f, g.color));
        shapes->push_back(Box({0.24f, 0.66f}, {0.76f, 0.74f}, 0.03f, g.trim));
    } else {  // round and studded
        // An unrecognised shape name also lands here and gets the plain round glove.
        shapes->push_back(Circle({0.5f, 0.42f}, 0.32f, outline));
        shapes->push_back(Circle({0.5f, 0.42f}, 0.28f, g.color));
        if (g.shape == "studded")
            for (int i = 0; i < 4; ++i) shapes->push_back(Circle({0.32f + 0.12f * static_cast<float>(i), 0.3f}, 0.045f, g.trim));
    }
    shapes->push_back(Ellipse({0.25f, 0.45f}, {0.09f, 0.15f}, Darker(g.color, 0.85f)));  // thumb
    shapes->push_back(Ellipse({0.58f, 0.26f}, {0.09f, 0.05f}, glm::vec4(1.0f, 1.0f, 1.0f, 0.45f)));  // shine
    return shapes;
}

std::shared_ptr<const engine::IconShapes> SkinIcon(const SkinDef& s) {
    auto shapes = std::make_shared<engine::IconShapes>();
    const glm::vec4 c = s.color, a = s.accent;
    shapes->push_back(Circle({0.5f, 0.5f}, 0.42f, Darker(c, 0.6f)));
    shapes->push_back(Circle({0.5f, 0.5f}, 0.39f, c));
    const std::string& p = s.pattern;
    if (p == "stripes") {
        // Four bars, 0.15 apart and 0.06 thick, leave 0.09 of the base colour between them.
        for (float y : {0.3f, 0.45f, 0.6f, 0.75f}) shapes->push_back(Line({0.2f, y}, {0.8f, y}, 0.06f, a));
    } else if (p == "dots") {
        // The first point is spelled out as glm::vec2 because the list's element type cannot be
        // deduced from bare braces.
        for (glm::vec2 d : {glm::vec2(0.35f, 0.35f), {0.62f, 0.32f}, {0.5f, 0.55f}, {0.3f, 0.65f}, {0.68f, 0.66f}})
            shapes->push_back(Circle(d, 0.07f, a));
    } else if (p == "camo") {
        shapes->push_back(Ellipse({0.38f, 0.4f}, {0.14f, 0.09f}, a));
        shapes->push_back(Ellipse({0.62f, 0.6f}, {0.13f, 0.1f}, a));
        shapes->push_back(Ellipse({0.4f, 0.7f}, {0.09f, 0.06f}, Darker(a, 0.6f)));
        shapes->push_back(Ellipse({0.66f, 0.34f}, {0.08f, 0.06f}, Darker(a, 0.6f)));
    } else if (p == "flames") {
        shapes->push_back(Triangle({0.25f, 0.8f}, {0.4f, 0.3f}, {0.5f, 0.8f}, a));
        shapes->push_back(Triangle({0.42f, 0.8f}, {0.56f, 0.2f}, {0.68f, 0.8f}, a));
        shapes->push_back(Triangle({0.6f, 0.8f}, {0.7f, 0.42f}, {0.8f, 0.8f}, a));
    } else if (p == "zebra") {
        for (float x : {0.28f, 0.44f, 0.6f, 0.76f}) shapes->push_back(Line({x - 0.1f, 0.2f}, {x + 0.05f, 0.82f}, 0.06f, a));
    } else if (p == "checks") {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if ((i + j) % 2 == 0) {
                    // Cells are 0.14 wide and start at 0.22, so the four columns end at 0.78. The
                    // even sums fill 8 of the 16 cells; i = 1, j = 3 gives a corner at (0.36,
                    // 0.64).
                    const glm::vec2 o(0.22f + 0.14f * static_cast<float>(i), 0.22f + 0.14f * static_cast<float>(j));
                    shapes->push_back(Box(o, o + glm::vec2(0.14f), 0.0f, a));
                }
    } else if (p == "stars") {
        for (glm::vec2 d : {glm::vec2(0.34f, 0.32f), {0.6f, 0.4f}, {0.42f, 0.62f}, {0.68f, 0.66f}, {0.5f, 0.24f}})
            shapes->push_back(Circle(d, 0.03f, a));
    } else if (p == "gold") {
        shapes->push_back(Ring({0.5f, 0.5f}, 0.26f, 0.05f, a));
        shapes->push_back(Ellipse({0.4f, 0.36f}, {0.1f, 0.05f}, glm::vec4(1.0f, 1.0f, 1.0f, 0.6f)));
    } else if (p == "rainbow") {
        // This pattern has fixed colours and ignores the accent.
        const std::array<glm::vec4, 5> bands = {glm::vec4(1.0f, 0.3f, 0.3f, 1.0f), {1.0f, 0.7f, 0.2f, 1.0f},
                                                {0.4f, 0.9f, 0.3f, 1.0f}, {0.3f, 0.6f, 1.0f, 1.0f},
                                                {0.7f, 0.35f, 1.0f, 1.0f}};
        for (size_t i = 0; i < bands.size(); ++i) {
            // Bands sit at y = 0.26 to 0.66 in steps of 0.1; the width of 0.09 leaves a thin line
            // of base colour between them.
            const float y = 0.26f + 0.1f * static_cast<float>(i);
            shapes->push_back(Line({0.18f, y}, {0.82f, y}, 0.09f, bands[i]));
        }
    } else {  // leopard
        // Also the fallback for a pattern name that matches none of the above.
        for (glm::vec2 d : {glm::vec2(0.36f, 0.36f), {0.62f, 0.36f}, {0.5f, 0.58f}, {0.32f, 0.66f}, {0.68f, 0.64f}})
            shapes->push_back(Ring(d, 0.06f, 0.025f, a));
    }
    // The rim lies over the band between the fill (0.39) and the dark disc (0.42): 0.405 is its
    // middle and 0.03 its width.
    shapes->push_back(Ring({0.5f, 0.5f}, 0.405f, 0.03f, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)));
    return shapes;
}
