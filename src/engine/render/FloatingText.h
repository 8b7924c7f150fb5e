#pragma once
// Floating damage numbers: a text that pops at a world point, rises, fades and removes itself.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace engine {

class Scene;

class FloatingText : public Component {
public:
    std::string text;
    glm::vec4 color{1.0f, 0.95f, 0.3f, 1.0f};
    float size = 0.9f;            // letter height, world units
    float lifetime = 1.0f;        // seconds of game time
    float riseSpeed = 1.6f;       // world units per second
    float age = 0.0f;

    float Alpha() const;          // fades over the last half of its life
    void Update() override;

    // Spawns one popup at a world position.
    static FloatingText& Spawn(Scene& scene, const glm::vec3& worldPosition, std::string text,
                               const glm::vec4& color = {1.0f, 0.95f, 0.3f, 1.0f});
};

}  // namespace engine
