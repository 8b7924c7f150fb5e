#pragma once
// The automatic-attack toggle: no advert, just on and off. It writes the same "AutoClick" key that the
// automatic-attack boost writes, so whichever changes it last wins.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class AutoAttack : public engine::Component {
public:
    engine::Ref<engine::GameObject> iconActive;  // shown exactly while on
    bool active = false;

    void ActiveAttack();  // flips the toggle
};
