/*
 * Asks the current scene to load another by build index and warns when that fails.
 */
#include "services/SwitchSceneTest.h"

#include <string>

#include "engine/Scene.h"
#include "engine/platform/Log.h"

void SwitchSceneTest::SwitchScene(int sceneID) {
    if (!scene().LoadScene(sceneID))
        engine::Log::Warning("SwitchScene: no scene with build index " + std::to_string(sceneID));
}
