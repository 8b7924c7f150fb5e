#pragma once
// A UI picture: a sprite id drawn procedurally by the front-end (or a plain box when empty), tinted.
#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    std::string sprite;          // e.g. "cup", "damage", "pet_3", "glove", "video", "gift", "lock"; "" = rounded box
    glm::vec4 color{1.0f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;     // 0..1, used by fill methods
    float cornerRadius = 12.0f;  // canvas units, for plain boxes
    bool raycastTarget = true;   // takes clicks (blocks what is under it)
};

}  // namespace engine
