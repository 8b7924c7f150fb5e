#pragma once
// A diagnostic switch: replaces the current scene by the one with the given build index.
#include "engine/Component.h"

class SwitchSceneTest : public engine::Component {
public:
    // Loads the scene numbered sceneID in the build list at the end of this frame; an unknown number is
    // logged and changes nothing.
    void SwitchScene(int sceneID);
};
