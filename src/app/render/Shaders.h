#pragma once
// The renderer's programs as the pieces glShaderSource joins: one source for both dialects, opened by
// GlslHeader() (GLSL 3.30 core on the desktop, GLSL ES 3.00 in the browser).
#include <vector>

namespace app::shaders {

using SourceParts = std::vector<const char*>;

// Lit, textured, shadowed, fogged meshes. Instance attributes: model matrix (2..5), colour (6), params (7).
// variantDefines follows the dialect's header in both stages: the KIND, SKIN_LOOK and SHADOW_MAP defines
// (see MeshVariantDefines in TextureIds.h).
SourceParts MeshVertex(const char* variantDefines);
SourceParts MeshFragment(const char* variantDefines);
// Depth only, from the sun.
SourceParts ShadowVertex();
SourceParts ShadowFragment();
// The sky at the far plane: the background colour's gradient and the sun's glow. Draw 6 × cells² vertices.
SourceParts SkyVertex();
SourceParts SkyFragment();
// Trails, lines and particles: premultiplied blend with a per-vertex glow (additive share).
SourceParts EffectVertex();
SourceParts EffectFragment();
// Blob shadows: the effect vertex stage with a fragment stage of their own.
SourceParts BlobFragment();

}  // namespace app::shaders
