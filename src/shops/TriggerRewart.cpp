/*
 * Fires onPlayerEnter only for colliders whose object has a PlayerAttack; others entering change
 * nothing.
 */
#include "shops/TriggerRewart.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/PlayerAttack.h"

void TriggerRewart::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<PlayerAttack>()) onPlayerEnter.Invoke();
}
