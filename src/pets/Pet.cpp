#include "pets/Pet.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/Scene.h"
#include "engine/Transform.h"

void Pet::Update() {
    engine::GameObject* slot = posMove.Get();
    if (!slot) return;
    engine::Transform& self = transform();
    const glm::vec3 target = slot->transform().Position();
    glm::vec3 direction = target - self.Position();
    const float length = glm::length(direction);
    direction = length > 0.00001f ? direction / length : glm::vec3(0.0f);

    const float t = std::clamp(speed * scene().time.deltaTime, 0.0f, 1.0f);
    // The models face +x, so the look rotation is turned a quarter back about the vertical.
    const glm::quat facing = length > 0.00001f ? engine::LookRotation(direction) : glm::quat(1, 0, 0, 0);
    glm::quat look = facing * glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    const glm::quat from = self.Rotation();
    if (glm::dot(from, look) < 0.0f) look = -look;  // the short way round
    self.SetRotation(glm::normalize(glm::lerp(from, look, t)));
    self.SetPosition(glm::mix(self.Position(), target, t));
}
