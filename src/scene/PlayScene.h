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
// Builds the play scene again in place, between frames, in the language the game now has (after the
// language override changed): the clock, the progress, the tutorial's step and the gifts, wheel and
// boosts go on as they were (PlaySceneReload.cpp); the run starts again at the level's start.
void ReloadPlayScene(engine::Scene& scene, const ContentData& content, const PlaySceneOptions& options);
