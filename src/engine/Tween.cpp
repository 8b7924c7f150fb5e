/*
 * Defines the runner's methods with empty bodies, so calls change nothing.
 */
#include "engine/Tween.h"

namespace engine {

void TweenRunner::Advance(float) {}
void TweenRunner::Clear() {}
void TweenRunner::KillTarget(const Transform*) {}

}  // namespace engine
