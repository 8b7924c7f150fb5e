#pragma once
// A UI text in its element's rectangle.
#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class Text : public Component {
public:
    std::string text;
    glm::vec4 color{1.0f};
    float fontSize = 36.0f;  // canvas units
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool outline = true;     // dark outline, readable over the scene
};

}  // namespace engine
