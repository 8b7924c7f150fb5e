/*
 * Ages a world-space text on game time, lifts it, and destroys its whole object once its lifetime
 * is spent.
 */
#include "engine/render/FloatingText.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

float FloatingText::Alpha() const {
    // With lifetime 1, age 0.75 gives 2 - 1.5 = 0.5; a lifetime of zero or less counts as fully
    // faded.
    float t = lifetime > 0.0f ? age / lifetime : 1.0f;
    return std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f);
}

void FloatingText::Update() {
    const float dt = scene().time.deltaTime;
    age += dt;
    transform().localPosition.y += riseSpeed * dt;
    if (age >= lifetime) scene().Destroy(gameObject());
}

FloatingText& FloatingText::Spawn(Scene& scene, const glm::vec3& worldPosition, std::string text,
                                  const glm::vec4& color) {
    GameObject& go = scene.CreateObject("FloatingText");
    go.transform().SetPosition(worldPosition);
    auto& popup = go.AddComponent<FloatingText>();
    popup.text = std::move(text);
    popup.color = color;
    return popup;
}

}  // namespace engine
