/*
 * Turns by speed times deltaTime, so frame rate does not alter the pace.
 */
#include "presentation/SunRotate.h"

#include "engine/Scene.h"
#include "engine/Transform.h"

void SunRotate::Update() { transform().RotateLocal({0.0f, 0.0f, 1.0f}, speed * scene().time.deltaTime); }
