/*
 * Turns a material's texture name into a kind and number, folds those into one program index, and
 * expands the index into shader defines. MeshVariant and MeshVariantDefines must agree on the
 * layout: plain kinds keep their enum value and skin looks follow from Skin upwards.
 */
#include "app/render/TextureIds.h"

namespace app {

namespace {

constexpr std::string_view kSkinPrefix = "skin_";
constexpr int kMaxSkinDigits = 6;  // keeps the number well inside int and the float the shader gets

struct NamedKind {
    std::string_view name;
    TextureKind kind;
};
constexpr NamedKind kNamed[] = {
    {"checker", TextureKind::Checker}, {"stripes", TextureKind::Stripes}, {"grid", TextureKind::Grid},
    {"brick", TextureKind::Brick},     {"noise", TextureKind::Noise},
};

// Signs, spaces and empty text are refused, and out is written only on success. Leading zeros
// count towards the digit limit, so the largest result is 999999.
bool ParseSkinNumber(std::string_view digits, int* out) {
    if (digits.empty() || digits.size() > static_cast<size_t>(kMaxSkinDigits)) return false;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *out = value;
    return true;
}

}  // namespace

TextureChoice ParseTextureId(std::string_view id) {
    if (id.empty()) return {};
    for (const NamedKind& named : kNamed)
        if (id == named.name) return {named.kind, 0, true};
    int skin = 0;
    if (id.starts_with(kSkinPrefix) && ParseSkinNumber(id.substr(kSkinPrefix.size()), &skin))
        return {TextureKind::Skin, skin, true};
    return {TextureKind::Plain, 0, false};
}

int MeshVariant(const TextureChoice& texture) {
    if (texture.kind != TextureKind::Skin) return static_cast<int>(texture.kind);
    // The parser yields no negative numbers, so the remainder stays in 0..9: skin_23 gives 6 + 3 =
    // 9.
    return static_cast<int>(TextureKind::Skin) + texture.variant % kSkinLookCount;
}

std::string MeshVariantDefines(int variant, bool shadowMap) {
    // Undoes MeshVariant: 9 becomes KIND 6 with SKIN_LOOK 3, while 4 stays KIND 4 with look 0.
    const int skin = static_cast<int>(TextureKind::Skin);
    const int kind = variant < skin ? variant : skin;
    const int look = variant < skin ? 0 : variant - skin;
    return "#define KIND " + std::to_string(kind) + "\n#define SKIN_LOOK " + std::to_string(look) +
           "\n#define SHADOW_MAP " + (shadowMap ? "1" : "0") + "\n";
}

}  // namespace app
