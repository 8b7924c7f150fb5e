/*
 * Keeps the component registered with its scene's physics world for as long as it is enabled.
 */
#include "engine/physics/TriggerBody.h"

#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void TriggerBody::OnEnable() { scene().Physics().Register(*this); }

void TriggerBody::OnDisable() { scene().Physics().Unregister(*this); }

}  // namespace engine
