#pragma once
// Shows the scenery of the current level: level 1 the first, level 2 the second, and round again.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "gameplay/UpdateAll.h"

class SkinScene : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> modelScene;  // editor: one scenery per entry

    // Hides every scenery, then shows entry (currentLevel − 1) modulo their number.
    void ActiveSkin();

    void Start() override;
    // Stops hearing the restart; being shown again does not hear it again.
    void OnDisable() override { restart.Detach(); }

private:
    RestartHook restart;
};
