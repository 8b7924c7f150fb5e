#pragma once
// A UI widget that draws a whole texture in its element's rectangle, tinted; nothing while it has none.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/ui/Texture.h"

namespace engine {

class RawImage : public Component {
public:
    std::shared_ptr<const Texture> texture;
    glm::vec4 color{1.0f};
};

}  // namespace engine
