#pragma once
// Marks an object that moves by other means (a tween, a routine, game code) as a moving body, so its
// colliders get trigger enter/exit like those of characters and agents. A kinematic body: it does not collide.
#include "engine/Component.h"

namespace engine {

class TriggerBody : public Component {
public:
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
