#pragma once
// Trees and rocks between the camera and the boxer fade to a ghost of themselves, so the boxer is never
// lost behind a crown of leaves (the camera rig already keeps clear of solid colliders; the crowns have
// none). Fades ease in and out over a fraction of a second.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"

class SceneryFade : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;  // what must stay in view (the avatar's camera follow point)
    float fadedAlpha = 0.3f;
    float fadeSeconds = 0.2f;
    float margin = 0.4f;  // world units around a piece that count as in the way

    void Start() override;
    void LateUpdate() override;
    // The pieces it looks after, gathered at start: every tree and rock part of every scenery.
    size_t PieceCount() const { return pieces.size(); }

private:
    struct Piece {
        engine::Ref<engine::MeshRenderer> renderer;
        float alpha = 1.0f;
    };
    std::vector<Piece> pieces;
};
