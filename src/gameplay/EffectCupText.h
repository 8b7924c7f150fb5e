#pragma once
// The floating "+amount" that flies into a counter when cups or damage are gained. Lives on a template
// object; PlayerStatisticsUi creates one per gain and SetCup starts it. It removes itself when done.
#include <array>
#include <string>

#include "core/LargeNumber.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class EffectCupText : public engine::Component {
public:
    enum class effectTextType { cup = 0, Damage = 1 };

    engine::Ref<engine::Text> text;       // editor: shows the amount
    engine::Ref<engine::Image> icon;      // editor: shows the kind's icon
    std::array<std::string, 2> sprites;   // editor: sprite ids, [0] cup, [1] damage

    static constexpr float holdSeconds = 1.0f;   // shown in place before it flies
    static constexpr float flySeconds = 0.49f;   // shrinks into the counter

    // Shows "+" and the amount, moves under `target` (keeping its place on screen), jumps by a random
    // offset and then flies into the target. A kind other than the two is a programming error: the
    // object is removed without showing anything.
    void SetCup(LargeNumber cupCount, effectTextType type, engine::GameObject& target);
};
