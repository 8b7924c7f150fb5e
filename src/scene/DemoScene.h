#pragma once
// A small scene that shows the front-end at work until the play scene replaces it: a floor, a few boxes,
// a capsule avatar moved by the input with the camera rig following, a sun, a HUD with texts, icons and
// a button, a health bar over a box, a 3D label and floating numbers.
namespace engine {
class Scene;
}

// Fills `scene` (call inside Scene::Load so every component sees its fields set when it wakes).
void BuildDemoScene(engine::Scene& scene);
