#pragma once
// Puts a skin on an avatar: the skin's texture over its body meshes. A display or rival avatar
// (liderbordPlayer) wears a random skin of the skin shop's assets, locked ones included.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"
#include "shops/SkinData.h"

class ActiveSkinController : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;  // editor: the meshes to re-texture
    bool liderbordPlayer = false;  // editor: a display or rival avatar with a random skin

    void ActiveSkin(const SkinData& skinData);
    // A random asset of the skin shop for a display or rival avatar; nothing for any other avatar.
    void ActiveSkin();

    void Start() override { ActiveSkin(); }
};
