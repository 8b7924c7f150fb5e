#pragma once
// The one play scene, built from the content file and wired as the editor would: the service object
// first (execution order -100), the managers, the avatar with its animator, model and camera rig, the
// training bag, the row of walls, the finish line, the gate, the return trigger, the HUD and the scenery.
#include "content/ContentData.h"

namespace engine {
class Scene;
}

struct PlaySceneOptions {
    bool touch = false;  // forces touch mode (on-screen controls) whatever the content file says
};

// Fills an empty scene; call inside Scene::Load so every component sees its fields set when it wakes.
void BuildPlayScene(engine::Scene& scene, const ContentData& content, const PlaySceneOptions& options);
void BuildPlayScene(engine::Scene& scene, const ContentData& content);
