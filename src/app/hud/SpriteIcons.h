#pragma once
// Procedural pictures for UI sprite ids: drawn with ImGui draw-list shapes, so no image files ship.
// Known ids: "cup", "damage" (a fist; also "fist"), "pet" / "pet_<n>" (a face that varies with n), "glove",
// "trail" / "trail_<n>" (a colour swatch), "video", "gift", "lock", "star", "coin", "check", "close",
// "arrow", "sound", "sound_off", "circle".
#include <string_view>

#include <glm/vec4.hpp>

struct ImDrawList;
struct ImVec2;

namespace app {

// Draws the sprite into the rectangle, every colour multiplied by `tint` (alpha included).
// Returns false (and draws nothing) for an unknown id.
bool DrawSprite(ImDrawList& draw, std::string_view sprite, const ImVec2& min, const ImVec2& max, const glm::vec4& tint);
bool IsKnownSprite(std::string_view sprite);

}  // namespace app
