#pragma once
// Procedural texture names of materials, resolved to the small numbers the mesh shader switches on.
#include <string>
#include <string_view>

namespace app {

enum class TextureKind { Plain = 0, Checker = 1, Stripes = 2, Grid = 3, Brick = 4, Noise = 5, Skin = 6 };

struct TextureChoice {
    TextureKind kind = TextureKind::Plain;
    int variant = 0;      // skins: the number after "skin_" (0..9 are the base looks, higher ones re-tint them)
    bool known = true;    // false: the id named no texture (drawn plain)
};

// "" → plain; "checker", "stripes", "grid", "brick", "noise", "skin_<n>". No allocation: safe every frame.
TextureChoice ParseTextureId(std::string_view id);

// Each texture look is its own shader program: the six kinds up to Noise, then the ten skin looks.
constexpr int kSkinLookCount = 10;
constexpr int kMeshVariantCount = static_cast<int>(TextureKind::Skin) + kSkinLookCount;
int MeshVariant(const TextureChoice& texture);
// The opening of that program's sources: the version line and its KIND, SKIN_LOOK and SHADOW_MAP defines.
std::string MeshVariantDefines(int variant, bool shadowMap);

}  // namespace app
