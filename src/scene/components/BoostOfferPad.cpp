/*
 * Counts player colliders entering and leaving, and while the count is above zero asks the button
 * for its offer every update.
 */
#include "scene/components/BoostOfferPad.h"

#include "engine/physics/Collider.h"

namespace {
constexpr const char* kPlayerTag = "Player";
}

void BoostOfferPad::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(kPlayerTag)) ++inside;
}

void BoostOfferPad::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(kPlayerTag) && inside > 0) --inside;
}

void BoostOfferPad::Update() {
    if (inside > 0 && button) button->ActiveButtonTimer();
}
