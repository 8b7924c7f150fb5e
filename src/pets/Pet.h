#pragma once
// The follower on a spawned pet model: flies after its follow slot and turns toward it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "pets/PetData.h"

class Pet : public engine::Component {
public:
    PetIcon icon;                          // editor: the pet's icon (roster, popup)
    const float speed = 4.0f;              // 1/s, the lerp factor per second toward the slot
    engine::Ref<engine::GameObject> posMove;  // the follow slot it flies to

    void SetMovePos(engine::GameObject* slot) { posMove.Reset(slot); }
    void Update() override;
};
