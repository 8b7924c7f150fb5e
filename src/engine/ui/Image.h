#pragma once
// A UI picture: a sprite id drawn procedurally by the front-end (or a plain box when empty), tinted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/ui/Texture.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// One shape of a picture drawn from game data (a pet's face, a glove, a skin swatch), in the unit square
// of the element: (0, 0) top-left, (1, 1) bottom-right, kept square and centred.
struct IconShape {
    enum class Kind : uint8_t { Circle, Ellipse, Box, Triangle, Ring, Line };
    Kind kind = Kind::Circle;
    glm::vec4 color{1.0f};
    glm::vec2 a{0.5f};   // Circle/Ellipse/Ring: centre; Box: top-left; Triangle/Line: first point
    glm::vec2 b{0.0f};   // Ellipse: radii; Box: bottom-right; Triangle/Line: second point
    glm::vec2 c{0.0f};   // Triangle: third point
    float r = 0.1f;      // Circle/Ring: radius; Box: corner radius; Ring/Line: width as well (see w)
    float w = 0.02f;     // Ring/Line: stroke width
};
using IconShapes = std::vector<IconShape>;

class Image : public Component {
public:
    std::string sprite;          // e.g. "cup", "damage", "pet_3", "glove", "video", "gift", "lock"; "" = rounded box
    glm::vec4 color{1.0f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;     // 0..1, used by fill methods
    float cornerRadius = 12.0f;  // canvas units, for plain boxes
    bool raycastTarget = true;
    // A picture built from game data, drawn over the sprite (or alone when sprite is ""); shared, so
    // many buttons can show one description without copies.
    std::shared_ptr<const IconShapes> shapes;   // takes clicks (blocks what is under it)
    // A decoded picture (a downloaded photo), drawn over everything above, in the element's rectangle.
    std::shared_ptr<const Sprite> picture;
};

}  // namespace engine
