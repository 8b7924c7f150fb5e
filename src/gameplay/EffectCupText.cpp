/*
 * Starts one floating amount and plays it to its end: SetCup fills in the icon and text, moves the
 * object under its target, scatters it and runs a tween sequence whose completion destroys it.
 */
#include "gameplay/EffectCupText.h"

#include <cassert>

#include "engine/Scene.h"
#include "engine/anim/Tween.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

void EffectCupText::SetCup(LargeNumber cupCount, effectTextType type, engine::GameObject& target) {
    if (type != effectTextType::cup && type != effectTextType::Damage) {
        assert(!"EffectCupText::SetCup: type must be cup or Damage");
        engine::Log::Error("EffectCupText.SetCup: argument out of range: type");
        scene().Destroy(gameObject());
        return;
    }
    if (icon) icon->sprite = sprites[type == effectTextType::Damage ? 1 : 0];

    // Must come before the offset and the tweens: both work in the target's local space, where
    // zero is the target's own origin.
    transform().SetParent(&target.transform(), true);
    if (text) {
        text->text.clear();
        text->text.push_back('+');
        text->text += cupCount.ToStringView();
    }

    engine::Random& rng = engine::Platform::Current().Rng();
    const float dx = rng.Range(-400.0f, 700.0f);
    const float dy = rng.Range(-300.0f, 300.0f);
    transform().localPosition += glm::vec3(dx, dy, 0.0f);

    engine::TweenRunner& tweens = scene().Tweens();
    engine::Ref<engine::GameObject> self(&gameObject());
    // Join runs the move beside the shrink, so the object is removed after 1.0 + 0.49 = 1.49
    // seconds.
    tweens.Sequence()
        .AppendInterval(holdSeconds)
        .Append(tweens.ScaleTo(transform(), 0.0f, flySeconds))
        .Join(tweens.MoveLocalTo(transform(), glm::vec3(0.0f), flySeconds))
        .OnComplete([self] {
            if (self) self->scene().Destroy(*self);
        });
}
