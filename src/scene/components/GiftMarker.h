#pragma once
// The Gifts button's "!" only while a gift is ready to take: the gift panel shows it when one becomes
// ready, this hides it again once none is left.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class DailyManager;

class GiftMarker : public engine::Component {
public:
    engine::Ref<DailyManager> gifts;
    engine::Ref<engine::GameObject> marker;

    void LateUpdate() override;
};
