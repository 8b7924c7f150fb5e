/*
 * Keeps the GLSL text of the mesh, shadow-map, sky, effect and blob programs and hands out each
 * stage as an ordered list of source parts. The functions at the end put GlslHeader() before the
 * private text pieces, and the two mesh stages also insert the caller's defines, by which the
 * preprocessor picks one look. Stages meet through in/out variables matched by name and type, so
 * an output changed in a vertex text has to change in its fragment partner as well. The mesh and
 * shadow vertex texts also share attribute locations and the light's matrix, and the blob fragment
 * text takes its inputs from the effect vertex text.
 */
#include "app/render/Shaders.h"

#include "app/render/Gl.h"

// Written for a software rasteriser as much as for a GPU: every per-pixel operation costs real time
// there, and every branch of an `if` runs. So each texture look is its own program (KIND, SKIN_LOOK,
// SHADOW_MAP), lighting, fog and the shadow-map coordinate are worked out per vertex (the plane is
// tessellated for that), and the skins' noise and cells come baked into textures; a pixel only
// evaluates or samples its pattern, the shadow taps and the final mix.

namespace app::shaders {

namespace {

// How shiny each look is; both stages of a mesh program see it.
constexpr const char* kGloss = R"(
#if KIND == 6 && SKIN_LOOK == 7
#define GLOSS 1.0
#elif KIND == 6 && SKIN_LOOK == 6
#define GLOSS 0.7
#elif KIND == 6 && (SKIN_LOOK == 3 || SKIN_LOOK == 8)
#define GLOSS 0.45
#elif KIND == 6 && SKIN_LOOK == 2
#define GLOSS 0.1
#elif KIND == 4
#define GLOSS 0.12
#elif KIND == 3 || KIND == 5
#define GLOSS 0.22
#else
#define GLOSS 0.35
#endif
)";

// The sky's colour toward a direction: the horizon colour (which is also the fog's) at the horizon, the
// camera's background colour a little above it, deeper overhead, and a soft glow around the sun.
constexpr const char* kSkyFunction = R"(
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDir;      // toward the sun
uniform vec3 uSunColor;
vec3 SkyColor(vec3 d) {
    float h = clamp(d.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uSky, smoothstep(0.0, 0.25, h));
    c = mix(c, uZenith, smoothstep(0.25, 1.0, h));
    float s = max(dot(d, uSunDir), 0.0);
    return c + uSunColor * (0.25 * pow(s, 10.0));
}
)";

// Moves one instance's vertex to the world and does the lighting there. The normal trick holds
// only for rotation × scale with no shear and no zero axis: with scale (2, 1, 1) a normal (0.71,
// 0.71, 0) becomes (0.35, 0.71, 0) before rotation and normalising. Wrapped diffuse gives about
// 0.26 at ndl = 0 and reaches 0 at -0.35. The shadow weight is 1 for ndl >= 0 and fades to 0 at
// -0.25, so faces turned away are not darkened twice. step() removes highlights from those faces.
// vColor and vParams are flat because they are the same for the whole instance.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;          // the way the light travels
uniform vec3 uLightColor;        // colour × intensity
uniform vec3 uAmbient;
uniform vec2 uFog;               // start and end distance
uniform vec3 uSky;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalBias; // world units along the normal
out vec3 vObjPos;       // object space in world units: patterns keep their size on scaled objects
out vec3 vObjNormal;
flat out vec4 vColor;
flat out vec4 vParams;
out vec4 vSpecularFog;  // rgb: highlight, a: fog amount
#if SHADOW_MAP
out vec3 vAmbient;      // hemisphere light and rim, times albedo later
out vec3 vDirect;       // sunlight, dimmed by the shadow later
out vec4 vShadow;       // xyz: shadow-map coordinate 0..1, w: how much the shadow applies here
#else
out vec3 vLight;        // all of the light, times albedo later
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 scale = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
    vec3 world = (model * vec4(aPosition, 1.0)).xyz;
    // Inverse-transpose of rotation × scale without an inverse: divide by the squared scale.
    vec3 n = normalize(mat3(model) * (aNormal / (scale * scale)));
    vec3 toEye = uCameraPos - world;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    vec3 l = -uLightDir;
    float ndl = dot(n, l);

    // Wrapped diffuse keeps the shaded side readable; the shadow only darkens surfaces facing the sun.
    float wrap = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
    vec3 hemi = mix(uAmbient * vec3(0.85, 0.8, 0.75), uAmbient * 1.15 + uSky * 0.12, n.y * 0.5 + 0.5);
    float facing = 1.0 - max(dot(n, v), 0.0);
    vec3 ambient = hemi + uSky * (facing * facing * facing * 0.3);  // a rim of sky light on the silhouettes
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), mix(24.0, 90.0, GLOSS)) * mix(0.06, 0.8, GLOSS);
    vSpecularFog = vec4(uLightColor * highlight * step(0.0, ndl), smoothstep(uFog.x, uFog.y, dist));
#if SHADOW_MAP
    vAmbient = ambient;
    vDirect = uLightColor * wrap;
    vec4 shadowClip = uLightViewProjection * vec4(world + n * uShadowNormalBias, 1.0);  // orthographic: w = 1
    vShadow = vec4(shadowClip.xyz * 0.5 + 0.5, clamp(ndl * 4.0 + 1.0, 0.0, 1.0));
#else
    vLight = ambient + uLightColor * wrap;
#endif

    vObjPos = aPosition * scale;
    vObjNormal = aNormal;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The inputs repeat the outputs of kMeshVertex, including the flat qualifiers and the SHADOW_MAP
// split, or the program does not link. uShadowMap is a comparison sampler, so the depth texture
// bound to it needs its compare mode switched on. Some uniforms are read by a few variants only:
// uTime by skin looks 3, 6 and 8, the shadow ones when SHADOW_MAP is set. A GLSL linker may drop
// the rest, so a location of -1 is normal for them.
constexpr const char* kMeshFragmentHead = R"(
in vec3 vObjPos;
in vec3 vObjNormal;
flat in vec4 vColor;
flat in vec4 vParams;    // x emission, y kind, z texture variant
in vec4 vSpecularFog;
#if SHADOW_MAP
in vec3 vAmbient;
in vec3 vDirect;
in vec4 vShadow;
#else
in vec3 vLight;
#endif
uniform vec3 uFogColor;          // the sky's horizon colour
uniform float uTime;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;      // 1 / map size
uniform int uShadowOn;
out vec4 fragColor;
)";

// Shade() picks the one pattern KIND names; patterns work in vObjPos units. Stripe's last term
// makes the wrap seamless: both f = 0 and f near 1 give 0.5. Checker2 is 0 in the cell at (0.5,
// 0.5), 1 in the next, and settles at 0.5 once cells shrink below a pixel. Grid's lines are full
// up to 0.125 units a pixel and gone at 0.375. Brick shifts odd rows half a brick; GLSL's mod
// keeps that right for negative rows. HueShift turns colours about the grey axis and can leave
// 0..1, hence the clamp; the base colour multiplies afterwards, so it is not turned itself.
constexpr const char* kMeshPatterns = R"PATTERNS(
// The skins' noise and cells come baked into a repeating mipmapped 3D tile (see PatternBakes): a few
// of them cost dozens of hashes a pixel worked out here. The ground's, the bricks' and the lines'
// arithmetic stays: a software rasteriser samples a mipmapped texture more slowly than it runs them.
uniform sampler3D uPattern3;
uniform vec3 uPatternScale;      // 1 / the tile's size
float Field(vec3 q) { return texture(uPattern3, q * uPatternScale).r; }
float Hash13(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}
float Noise3(vec3 p) {
    vec3 i = floor(p), f = fract(p);
    vec3 u = f * f * (3.0 - 2.0 * f);
    float a = mix(mix(Hash13(i), Hash13(i + vec3(1, 0, 0)), u.x),
                  mix(Hash13(i + vec3(0, 1, 0)), Hash13(i + vec3(1, 1, 0)), u.x), u.y);
    float b = mix(mix(Hash13(i + vec3(0, 0, 1)), Hash13(i + vec3(1, 0, 1)), u.x),
                  mix(Hash13(i + vec3(0, 1, 1)), Hash13(i + vec3(1, 1, 1)), u.x), u.y);
    return mix(a, b, u.z);
}
float Fbm(vec3 p) {
    return 0.55 * Noise3(p) + 0.3 * Noise3(p * 2.03 + 11.7) + 0.15 * Noise3(p * 4.01 + 5.3);
}
// 1 inside the first `duty` of each unit, 0 outside, edges blurred over a pixel so stripes do not crawl.
float Stripe(float x, float duty) {
    float w = max(fwidth(x), 1e-4) * 0.75;
    float f = fract(x);
    return smoothstep(-w, w, f) * (1.0 - smoothstep(duty - w, duty + w, f))
         + smoothstep(1.0 - w, 1.0 + w, f);
}
// Box-filtered checker (cells of size 1), 0 or 1 with smooth edges.
float Checker2(vec2 uv) {
    vec2 w = fwidth(uv) + 1e-4;
    vec2 i = 2.0 * (abs(fract((uv - 0.5 * w) * 0.5) - 0.5) - abs(fract((uv + 0.5 * w) * 0.5) - 0.5)) / w;
    return 0.5 - 0.5 * i.x * i.y;
}
// The two object-space coordinates across the face the normal mostly points out of.
vec2 PlanarUv(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}
vec3 Hsv(float h, float s, float v) {
    vec3 k = clamp(abs(fract(h + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    return v * mix(vec3(1.0), k, s);
}
vec3 HueShift(vec3 c, float turns) {
    float a = turns * 6.2831853;
    vec3 k = vec3(0.57735);
    return c * cos(a) + cross(k, c) * sin(a) + k * dot(k, c) * (1.0 - cos(a));
}

struct Surface { vec3 albedo; float glow; };

Surface Grid(vec3 base, vec2 uv) {
    // Soft alternating 2 m tiles, thin lines every metre and stronger ones every 5 m.
    float tiles = Checker2(uv * 0.5);
    vec2 fw = fwidth(uv);
    float px = max(fw.x, fw.y);
    vec2 d1 = abs(fract(uv + 0.5) - 0.5);
    vec2 d5 = abs(fract(uv / 5.0 + 0.5) - 0.5) * 5.0;
    float minor = 1.0 - smoothstep(0.015, 0.015 + 1.5 * px, min(d1.x, d1.y));
    float major = 1.0 - smoothstep(0.04, 0.04 + 1.5 * px, min(d5.x, d5.y));
    float fade = clamp(1.5 - px * 4.0, 0.0, 1.0);  // lines melt away where they would alias
    vec3 c = base * mix(1.0, 0.9, tiles);
    c = mix(c, base * 0.72, minor * 0.55 * fade);
    c = mix(c, mix(base, vec3(1.0), 0.45), major * 0.8 * fade);
    return Surface(c, 0.0);
}

Surface Brick(vec3 base, vec2 uv) {
    const vec2 size = vec2(0.5, 0.25);
    vec2 b = uv / size;
    b.x += mod(floor(b.y), 2.0) * 0.5;
    vec2 cell = floor(b);
    vec2 f = fract(b) * size;                      // metres inside the brick
    vec2 edge = min(f, size - f);
    float w = max(fwidth(uv.x), fwidth(uv.y)) + 1e-4;
    float mortar = 1.0 - smoothstep(0.022 - w, 0.022 + w, min(edge.x, edge.y));
    float jitter = Hash13(vec3(cell, 7.0)) - 0.5;
    vec3 brick = base * (1.0 + 0.22 * jitter) * (0.92 + 0.08 * f.y / size.y);
    vec3 joint = mix(base, vec3(0.93, 0.9, 0.85), 0.7);
    return Surface(mix(brick, joint, mortar), 0.0);
}

// The avatar looks, one per program (SKIN_LOOK): 0 sailor stripes, 1 polka dots, 2 camouflage, 3 flames,
// 4 zebra, 5 harlequin checks, 6 starry night, 7 gold, 8 rainbow, 9 leopard. Skin numbers past 9 wear
// look (n mod 10) turned round the colour wheel by n / 10 steps. Fields: noise for 2, 3, 4, 6 and 7,
// cells (distance to the nearest centre, over 1.5) for 1 and 9.
Surface Skin(vec3 base, vec3 p, int variant) {
    float tint = float(variant / 10) * 0.618034;
    Surface s = Surface(base, 0.0);
#if SKIN_LOOK == 0
    s.albedo = mix(vec3(0.97, 0.97, 0.95), vec3(0.12, 0.22, 0.62), Stripe(p.y * 5.0, 0.5));
#elif SKIN_LOOK == 1
    float d = Field(p * 7.0) * 1.5;
    float disc = 1.0 - smoothstep(0.26, 0.26 + fwidth(d) * 1.5, d);
    s.albedo = mix(vec3(0.95, 0.28, 0.45), vec3(1.0, 0.96, 0.9), disc);
#elif SKIN_LOOK == 2
    float a = Field(p * 3.2), b = Field(p * 3.2 + vec3(17.1, 3.3, 8.8));
    vec3 c = vec3(0.42, 0.47, 0.26);
    c = mix(c, vec3(0.22, 0.32, 0.15), smoothstep(0.5, 0.53, a));
    c = mix(c, vec3(0.45, 0.34, 0.22), smoothstep(0.55, 0.58, b));
    c = mix(c, vec3(0.12, 0.13, 0.1), smoothstep(0.64, 0.67, a * 0.6 + b * 0.5));
    s = Surface(c, 0.0);
#elif SKIN_LOOK == 3
    float lick = Field(p * vec3(4.0, 2.5, 4.0) - vec3(0.0, uTime * 1.6, 0.0));
    float t = clamp(p.y * 0.9 + 0.45 + (lick - 0.5) * 0.9, 0.0, 1.0);
    vec3 c = mix(vec3(0.75, 0.05, 0.03), vec3(1.0, 0.42, 0.05), smoothstep(0.0, 0.45, t));
    c = mix(c, vec3(1.0, 0.9, 0.3), smoothstep(0.45, 0.9, t));
    s = Surface(c, 0.25 + 0.2 * t);
#elif SKIN_LOOK == 4
    float x = p.y * 5.0 + p.x * 1.5 + (Field(p * 2.5) - 0.5) * 3.0;
    s.albedo = mix(vec3(0.96), vec3(0.06), Stripe(x, 0.45));
#elif SKIN_LOOK == 5
    vec3 q = floor(p * 6.0);
    s.albedo = mix(vec3(0.55, 0.25, 0.85), vec3(1.0, 0.75, 0.25), mod(q.x + q.y + q.z, 2.0));
#elif SKIN_LOOK == 6
    float cloud = Field(p * 2.5 + 3.0);
    vec3 c = mix(vec3(0.05, 0.05, 0.22), vec3(0.45, 0.12, 0.55), smoothstep(0.35, 0.8, cloud));
    float star = step(0.975, Hash13(floor(p * 40.0)));
    float twinkle = 0.6 + 0.4 * sin(uTime * 3.0 + Hash13(floor(p * 40.0) + 5.0) * 30.0);
    s = Surface(c + vec3(star * twinkle), star * twinkle);
#elif SKIN_LOOK == 7
    float grain = Field(p * vec3(3.0, 60.0, 3.0));
    s = Surface(vec3(1.0, 0.76, 0.25) * (0.85 + 0.25 * grain), 0.05);
#elif SKIN_LOOK == 8
    s = Surface(Hsv(fract(p.y * 0.9 + p.x * 0.3 - uTime * 0.2), 0.7, 1.0), 0.1);
#else
    float d = Field(p * 5.0) * 1.5;
    float ring = smoothstep(0.3, 0.34, d) * (1.0 - smoothstep(0.42, 0.46, d));
    float spot = 1.0 - smoothstep(0.3, 0.34, d);
    vec3 c = mix(vec3(0.96, 0.68, 0.28), vec3(0.72, 0.42, 0.15), spot);
    s = Surface(mix(c, vec3(0.12, 0.08, 0.05), ring), 0.0);
#endif
    if (tint > 0.0) s.albedo = clamp(HueShift(s.albedo, tint), 0.0, 1.0);
    s.albedo *= base;
    return s;
}

// A second colour that reads against the base: lighter for dark and mid colours, darker for pale ones.
vec3 Accent(vec3 base) {
    float lum = dot(base, vec3(0.299, 0.587, 0.114));
    return lum > 0.7 ? base * 0.72 : mix(base, vec3(1.0), 0.4);
}

Surface Shade(vec3 base) {
#if KIND == 1
    return Surface(mix(base, Accent(base), Checker2(PlanarUv(vObjPos, vObjNormal))), 0.0);
#elif KIND == 2
    vec2 uv = PlanarUv(vObjPos, vObjNormal);
    return Surface(mix(base, Accent(base), Stripe((uv.x + uv.y) * 2.0, 0.5)), 0.0);
#elif KIND == 3
    return Grid(base, PlanarUv(vObjPos, vObjNormal));
#elif KIND == 4
    return Brick(base, PlanarUv(vObjPos, vObjNormal));
#elif KIND == 5
    return Surface(base * (0.78 + 0.45 * Fbm(vObjPos * 2.5)), 0.0);
#elif KIND == 6
    return Skin(base, vObjPos, int(vParams.z + 0.5));
#else
    return Surface(base, 0.0);
#endif
}
)PATTERNS";

constexpr const char* kMeshFragmentMain = R"(
#if SHADOW_MAP
float ShadowAt() {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vShadow.xyz;
    vec2 centred = abs(p.xy * 2.0 - 1.0);
    float edge = max(centred.x, centred.y);
    if (edge >= 1.0 || p.z >= 1.0) return 1.0;
    // 3×3 texel PCF from four filtered taps half a texel off centre (each tap is a 2×2 compare).
    float h = 0.5 * uShadowTexel, z = p.z - 0.0007;
    float sum = texture(uShadowMap, vec3(p.x - h, p.y - h, z)) + texture(uShadowMap, vec3(p.x + h, p.y - h, z)) +
                texture(uShadowMap, vec3(p.x - h, p.y + h, z)) + texture(uShadowMap, vec3(p.x + h, p.y + h, z));
    return mix(sum * 0.25, 1.0, smoothstep(0.85, 1.0, edge));  // fade out at the map's border
}
#endif

void main() {
    Surface s = Shade(vColor.xyz);
#if SHADOW_MAP
    float lit = 1.0 - vShadow.w * (1.0 - ShadowAt());
    vec3 light = vAmbient + vDirect * lit;
    vec3 specular = vSpecularFog.xyz * lit;
#else
    vec3 light = vLight;  // blob shadows are laid over the ground afterwards
    vec3 specular = vSpecularFog.xyz;
#endif
    vec3 color = s.albedo * light + mix(vec3(1.0), s.albedo, GLOSS * GLOSS) * specular;
    color = mix(color, s.albedo * 1.15, clamp(vParams.x + s.glow, 0.0, 1.0));
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + 0.2 * over / (over + 0.2);  // a soft shoulder instead of flat white
    fragColor = vec4(mix(color, uFogColor, vSpecularFog.w), vColor.w);
}
)";

// Draws the instances as the sun sees them. Position and model columns sit at the same locations
// as in kMeshVertex, and location 1, the normal, is left out, so the mesh's vertex layout fits
// unchanged. uLightViewProjection must equal the matrix the mesh program gets in the same frame:
// its look-up coordinate comes from that matrix, and a different one would shift the shadows off
// their casters.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Nothing to compute: the rasteriser writes depth by itself. No colour is output, so a colour
// buffer attached during this pass would get undefined values unless its writes are masked.
constexpr const char* kShadowFragment = R"(
void main() {}
)";

// The sky: a screen-covering grid at the far plane made from gl_VertexID, coloured per vertex from the
// exact view ray (the gradient is smooth, so the grid's linear blend is invisible and pixels stay cheap).
constexpr const char* kSkyVertexHead = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPos;
uniform int uSkyCells;       // per side of the grid
out vec3 vColor;
)";

// Needs no vertex attributes, only a draw of uSkyCells × uSkyCells × 6 vertices, with uSkyCells
// above 0. With 16 cells, vertex 100 is corner 4 of cell 16: cell (0, 1) plus (1, 1) gives grid
// point (1, 2), or ndc (-0.875, -0.75). Both triangles of a cell wind counter-clockwise. The far
// point needs the divide by w before the camera position is taken off, or the ray would point the
// wrong way. A depth just short of 1 lets the sky pass a less-than test against a buffer cleared
// to 1, given 24 bits or more, while nearly all geometry still covers it.
constexpr const char* kSkyVertexMain = R"(
void main() {
    const ivec2 corner[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(0, 1), ivec2(1, 0), ivec2(1, 1), ivec2(0, 1));
    int cell = gl_VertexID / 6;
    ivec2 c = ivec2(cell % uSkyCells, cell / uSkyCells) + corner[gl_VertexID % 6];
    vec2 ndc = vec2(c) / float(uSkyCells) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vColor = SkyColor(normalize(far.xyz / far.w - uCameraPos));
    gl_Position = vec4(ndc, 0.999999, 1.0);
}
)";

// Writes the blended vertex colour as it is, opaque. The sky skips the soft shoulder of the mesh
// shader; so does the fog colour there, which lets distant ground meet the horizon without a step.
constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Positions arrive in world space already, so there is no model matrix. Fog acts on alpha alone,
// since tinting a see-through shape toward the fog colour would leave a visible patch: with fog
// from 40 to 80, a vertex at 60 keeps half its alpha and one at 80 vanishes. aShape passes through
// untouched because its meaning belongs to the fragment stage, and the effect and blob stages read
// it differently.
constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aShape;
uniform mat4 uViewProjection;
uniform vec3 uCameraPos;
uniform vec2 uFog;
out vec4 vColor;
out vec4 vShape;
void main() {
    vColor = aColor;
    vColor.w *= 1.0 - smoothstep(uFog.x, uFog.y, distance(aPosition, uCameraPos));  // fades out into the fog
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// vShape.xy is the place in the shape, z the radius where the soft edge starts, w the glow share.
// z must stay below 1, as smoothstep is undefined for equal or reversed edges. With z = 0.5,
// radius 0.75 leaves half the alpha; xy = 0 throughout gives a solid shape. The output expects
// blending of ONE, ONE_MINUS_SRC_ALPHA: alpha 0.8 with glow 0.25 adds 0.8 of the colour and keeps
// 0.4 of what lies behind, while glow 1 keeps all of it and purely adds.
constexpr const char* kEffectFragment = R"(
in vec4 vColor;
in vec4 vShape;
out vec4 fragColor;
void main() {
    float r = length(vShape.xy);
    float a = clamp(vColor.w * (1.0 - smoothstep(vShape.z, 1.0, r)), 0.0, 1.0);
    // Premultiplied output; the glow share of the alpha is dropped, so that much adds instead of covering.
    fragColor = vec4(vColor.xyz * a, a * (1.0 - vShape.w));
}
)";

// Blob shadows, in two passes over the same quads. The first keeps, in the target's alpha, the least
// light any blob leaves (MIN blending); the second multiplies the colour by that and resets alpha to 1.
constexpr const char* kBlobFragment = R"(
in vec4 vColor;
in vec4 vShape;     // xy: place in the blob, z: 1 rectangular footprint, 0 round
uniform float uAlphaFloor;  // 0 in the first pass; 1 in the second, which leaves alpha at 1
out vec4 fragColor;
void main() {
    vec2 q = abs(vShape.xy);
    float d = mix(length(vShape.xy), max(q.x, q.y), vShape.z);
    float darkness = vColor.w * (1.0 - smoothstep(0.3, 1.0, d));
    fragColor = vec4(0.0, 0.0, 0.0, max(1.0 - darkness, uAlphaFloor));
}
)";

}  // namespace

// variantDefines comes before kGloss because GLOSS is chosen by testing KIND and SKIN_LOOK: kind 6
// with look 7 gets 1.0, kind 6 with look 0 falls through to 0.35. Give MeshFragment the same
// defines; a different SHADOW_MAP would break the link, and a different KIND would light and shade
// with two gloss values.
SourceParts MeshVertex(const char* variantDefines) { return {GlslHeader(), variantDefines, kGloss, kMeshVertex}; }
// The order of the parts matters, as GLSL needs names declared before use: the patterns read
// vObjPos, vParams and uTime from the head, and the main part calls Shade() and uses Surface from
// the patterns.
SourceParts MeshFragment(const char* variantDefines) {
    return {GlslHeader(), variantDefines, kGloss, kMeshFragmentHead, kMeshPatterns, kMeshFragmentMain};
}
// Takes no variant defines: patterns change colour, never the outline, so one depth program serves
// all mesh looks.
SourceParts ShadowVertex() { return {GlslHeader(), kShadowVertex}; }
// The partner of ShadowVertex; it declares no inputs, so the two stages share nothing but the
// position.
SourceParts ShadowFragment() { return {GlslHeader(), kShadowFragment}; }
// kSkyFunction stands between head and main because main calls SkyColor(), and it brings its own
// colour and sun uniforms, which have to be set on this program too.
SourceParts SkyVertex() { return {GlslHeader(), kSkyVertexHead, kSkyFunction, kSkyVertexMain}; }
// Reads only vColor from SkyVertex, so sky colours are changed in kSkyFunction rather than here.
SourceParts SkyFragment() { return {GlslHeader(), kSkyFragment}; }
// Feeds both EffectFragment and BlobFragment, whose inputs carry the same names and types; a
// change to its outputs has to suit both.
SourceParts EffectVertex() { return {GlslHeader(), kEffectVertex}; }
// Its output is premultiplied, so the blend state has to be set to match before drawing.
SourceParts EffectFragment() { return {GlslHeader(), kEffectFragment}; }
// Links with EffectVertex, so blobs fade with distance like the effects. The caller sets
// uAlphaFloor and the blending for each pass: at darkness 0.4 the first pass outputs alpha 0.6,
// and MIN keeps the lower value where blobs overlap instead of darkening twice.
SourceParts BlobFragment() { return {GlslHeader(), kBlobFragment}; }

}  // namespace app::shaders
