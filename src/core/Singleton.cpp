/*
 * Hands the duplicate to its own scene's Destroy, leaving its object alone.
 */
#include "core/Singleton.h"

#include "engine/Scene.h"

void DestroyDuplicateSingleton(engine::Component& duplicate) { duplicate.scene().Destroy(duplicate); }
