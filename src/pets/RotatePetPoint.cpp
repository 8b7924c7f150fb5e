/*
 * Advances the holder's yaw each frame, one lap per 3.6 seconds.
 */
#include "pets/RotatePetPoint.h"

#include "engine/Scene.h"
#include "engine/Transform.h"

void RotatePetPoint::Update() {
    transform().RotateLocal({0.0f, 1.0f, 0.0f}, degreesPerSecond * scene().time.deltaTime);
}
