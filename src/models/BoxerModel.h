#pragma once
// The boxer's primitive model for any avatar (the player, display avatars, rivals): a capsule body and a
// head that wear the skin, eyes, shorts, legs, two hand anchors that carry the glove models, and the
// poser that animates it all from the avatar's animator.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

class BoxerPoser;

struct BoxerLook {
    engine::Material skin{{1.0f, 1.0f, 1.0f, 1.0f}, "skin_0"};  // body and head; re-textured by skins
    engine::Material limbs{{0.96f, 0.78f, 0.62f, 1.0f}, ""};
    engine::Material shorts{{0.16f, 0.36f, 0.86f, 1.0f}, ""};
    engine::Material eye{{0.08f, 0.08f, 0.1f, 1.0f}, ""};
    // Plain round gloves on the anchors, for an avatar without a WeaponSpawner; off where gloves are spawned.
    bool builtInGloves = false;
    engine::Material gloves{{0.90f, 0.12f, 0.12f, 1.0f}, ""};
    float impactTime = 0.5f;  // normalised time of the punches' impact, as in the clips
};

struct BoxerModel {
    engine::GameObject* root = nullptr;      // "Model", child of the avatar; the controller's mesh root
    engine::GameObject* handLeft = nullptr;  // glove anchors, posed by the poser (scale 1)
    engine::GameObject* handRight = nullptr;
    std::vector<engine::MeshRenderer*> skinMeshes;  // the meshes a skin re-textures: body and head
    BoxerPoser* poser = nullptr;
};

BoxerModel BuildBoxerModel(engine::Scene& scene, engine::GameObject& avatar, engine::Animator& animator,
                           const BoxerLook& look);
