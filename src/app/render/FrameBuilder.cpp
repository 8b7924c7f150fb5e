#include "app/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/TextureIds.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"

namespace app {

namespace {

// Without a camera in the scene: a raised view over the origin.
constexpr glm::vec3 kDefaultEye{0.0f, 8.0f, -12.0f};
constexpr glm::vec3 kDefaultTarget{0.0f, 1.0f, 0.0f};
// Without a light: a high sun from behind the default view, a little to the side.
constexpr glm::vec3 kDefaultSunDirection{0.35f, -1.0f, 0.55f};
constexpr float kOpaqueAlpha = 0.999f;
constexpr float kMinAxisLengthSquared = 1e-12f;  // a flattened object has no visible surface

// An empty window, such as a minimised one, gets 1, so the projection never receives a zero or
// infinite aspect.
float Aspect(int w, int h) { return h > 0 && w > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f; }

}  // namespace

void FrameBuilder::Build(const engine::Scene& scene, int pixelWidth, int pixelHeight, FrameData& frame) {
    frame.opaque.clear();
    frame.transparent.clear();
    frame.effects.clear();
    frame.blobs.clear();
    blobs.Clear();
    for (auto& bucket : casters) bucket.clear();
    for (auto& bucket : others) bucket.clear();
    trails.clear();
    lines.clear();
    particles.clear();
    frame.time = static_cast<float>(scene.time.time);

    // Must come before the walk: AddMesh reads this frustum and camera position.
    SetUpView(scene.MainCamera(), Aspect(pixelWidth, pixelHeight), frame.view);

    // One walk over the scene sorts every drawable component into its list.
    const engine::DirectionalLight* sun = nullptr;
    // The first active directional light met in scene order becomes the sun; later ones are
    // ignored. The lists hold plain pointers into the scene, so the scene must not change before
    // the effects are appended below.
    for (const auto& object : scene.Objects()) {
        if (object->IsDestroyPending() || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            const engine::Component* c = component.get();
            if (c->IsDestroyPending() || !c->Enabled()) continue;
            if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(c)) AddMesh(*mesh, frame.view, frame);
            else if (auto* trail = dynamic_cast<const engine::TrailRenderer*>(c)) trails.push_back(trail);
            else if (auto* line = dynamic_cast<const engine::LineRenderer*>(c)) lines.push_back(line);
            else if (auto* fx = dynamic_cast<const engine::ParticleEffect*>(c)) particles.push_back(fx);
            else if (auto* light = dynamic_cast<const engine::DirectionalLight*>(c); light && !sun) sun = light;
        }
    }
    // Has to precede the blobs, which lean along the light's direction.
    SetUpLight(sun, frame.light);
    MergeBuckets(frame.view.camera.position, frame);
    if (blobShadows) {
        blobs.Build(frame.light.direction, frame.blobs);
        CullQuads(frame.view.frustum, frame.blobs);  // the caster may be out of view while its blob is not
    }
    // Farthest first, because blending needs whatever lies behind to be in the target already.
    std::sort(frame.transparent.begin(), frame.transparent.end(),
              [](const TransparentMesh& a, const TransparentMesh& b) { return a.distance > b.distance; });

    // Effects in a fixed order: thin opaque-ish lines first, glowing things over them.
    const glm::vec3 eye = frame.view.camera.position;
    for (const auto* line : lines) AppendLine(*line, eye, ribbonScratch, frame.effects);
    // Takes the scene's own clock rather than the float in frame.time: a trail subtracts birth
    // times from it before narrowing, so small ages stay exact in a long session.
    for (const auto* trail : trails) AppendTrail(*trail, scene.time.time, eye, ribbonScratch, frame.effects);
    for (const auto* fx : particles) AppendParticles(*fx, frame.view.right, frame.view.up, frame.effects);
}

void FrameBuilder::SetUpView(const engine::Camera* camera, float aspect, FrameView& view) const {
    glm::vec3 position = kDefaultEye;
    glm::quat rotation = engine::LookRotation(kDefaultTarget - kDefaultEye);
    view = FrameView{};
    if (camera) {
        position = camera->transform().Position();
        rotation = camera->transform().Rotation();
        view.fieldOfView = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
        view.nearClip = std::max(camera->nearClip, 1e-4f);
        view.farClip = std::max(camera->farClip, view.nearClip * 1.001f);
        view.background = camera->backgroundColor;
    }
    view.aspect = aspect;
    // Held upright, the window keeps the side-to-side view a square one would have (the field of view
    // is vertical): the boxer and the bag beside him both stay in the picture.
    if (aspect > 0.0f && aspect < 1.0f) {
        const float tanY = std::tan(glm::radians(view.fieldOfView) * 0.5f) / aspect;
        view.fieldOfView = std::min(glm::degrees(2.0f * std::atan(tanY)), 100.0f);
    }
    view.right = rotation * glm::vec3(1, 0, 0);
    view.up = rotation * glm::vec3(0, 1, 0);
    view.forward = rotation * glm::vec3(0, 0, 1);
    // Transforms follow the engine's convention (+X right, +Y up, +Z forward); GL looks down -Z, so the
    // view mirrors Z. Front faces therefore wind clockwise on screen.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    view.camera.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
    view.camera.projection = glm::perspective(glm::radians(view.fieldOfView), aspect, view.nearClip, view.farClip);
    view.camera.position = position;
    view.frustum = FrustumOf(view.camera.projection * view.camera.view);
}

void FrameBuilder::SetUpLight(const engine::DirectionalLight* light, LightState& out) const {
    out = LightState{};
    if (!light) {
        out.direction = glm::normalize(kDefaultSunDirection);
        return;
    }
    glm::vec3 forward = light->transform().Forward();
    // Normalising a zero vector would give NaN and spoil everything lit, so a degenerate transform
    // falls back to light from straight above.
    out.direction = glm::dot(forward, forward) > 1e-12f ? glm::normalize(forward) : glm::vec3(0, -1, 0);
    out.color = light->color;
    out.intensity = std::max(light->intensity, 0.0f);
    out.ambient = light->ambient;
}

// Files one mesh as transparent, caster or other, or drops it. The order of the tests matters:
// transparent meshes leave before the shadow code, so they neither cast a shadow nor catch a blob,
// while opaque ones reach the blob list before being culled.
void FrameBuilder::AddMesh(const engine::MeshRenderer& mesh, const FrameView& view, FrameData& frame) {
    const glm::mat4 model = mesh.transform().LocalToWorld();
    // The first three columns are the object's axes with their scale, compared by squared length:
    // the limit of 1e-12 means a scale of about 1e-6.
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 column(model[axis]);
        if (glm::dot(column, column) < kMinAxisLengthSquared) return;
    }
    const engine::Material& material = mesh.material;
    if (material.color.w <= 0.0f) return;
    TextureChoice texture = ParseTextureId(material.textureId);
    // Only reports; the mesh goes on and is still drawn.
    if (!texture.known) ReportUnknownTexture(material.textureId);
    MeshInstance instance{model, material.color,
                          {std::clamp(material.emission, 0.0f, 1.0f), static_cast<float>(texture.kind),
                           static_cast<float>(texture.variant), 0.0f}};
    const int shape = ShapeIndex(mesh.shape);
    // The shape picks a bucket below, so an index out of range must not get through.
    if (shape < 0 || shape >= kPrimitiveCount) return;
    const int variant = MeshVariant(texture);
    const glm::vec3 centre(model[3]);
    const float radius = BoundingRadius(shape, model);
    const bool inView = SphereInFrustum(view.frustum, centre, radius);
    if (material.color.w < kOpaqueAlpha) {
        if (!inView) return;
        // Sorting goes by the object's centre, so large transparent meshes that overlap or cross
        // can still blend in the wrong order.
        float distance = glm::distance(centre, view.camera.position);
        frame.transparent.push_back({distance, shape, variant, instance});
        return;
    }
    // A plane is one-sided ground: as a caster it would only fill the shadow map's whole area.
    const bool casts = mesh.castShadows && mesh.shape != engine::PrimitiveShape::Plane;
    if (blobShadows) blobs.Add(model, mesh.shape, casts);  // its blob may still fall into view
    // An opaque mesh out of view is kept only as a caster for the shadow map, since its shadow may
    // reach into view. With blob shadows its footprint is already recorded, so the mesh itself can
    // go.
    if (!inView && (blobShadows || !casts)) return;
    const size_t run = static_cast<size_t>(RunIndex(variant, shape));
    (casts ? casters[run] : others[run]).push_back(instance);
}

// Sorts the buckets, ranks the variants and joins the buckets into frame.opaque. Runs stay in
// index order in the array; variantOrder alone says which variant to draw first.
void FrameBuilder::MergeBuckets(const glm::vec3& eye, FrameData& frame) {
    // Nearest first inside each run, and the variants by their nearest instance, so the depth test
    // turns away most hidden pixels before they are shaded.
    const auto distance2 = [&eye](const MeshInstance& m) {
        // Squared distances order the same as true ones and save the square root.
        const glm::vec3 d = glm::vec3(m.model[3]) - eye;
        return glm::dot(d, d);
    };
    const auto nearer = [&](const MeshInstance& a, const MeshInstance& b) { return distance2(a) < distance2(b); };
    std::array<float, kMeshVariantCount> nearest;
    // A variant without instances keeps this maximum and so ranks last.
    nearest.fill(std::numeric_limits<float>::max());
    for (size_t s = 0; s < static_cast<size_t>(kMeshRunCount); ++s) {
        std::sort(casters[s].begin(), casters[s].end(), nearer);
        std::sort(others[s].begin(), others[s].end(), nearer);
        float& n = nearest[static_cast<size_t>(RunVariant(static_cast<int>(s)))];
        // The front is the nearest only because both buckets were sorted just above.
        if (!casters[s].empty()) n = std::min(n, distance2(casters[s].front()));
        if (!others[s].empty()) n = std::min(n, distance2(others[s].front()));
    }
    for (int v = 0; v < kMeshVariantCount; ++v) frame.variantOrder[static_cast<size_t>(v)] = v;
    // Stable, so variants at equal distance, including the empty ones, keep their index order from
    // frame to frame.
    std::stable_sort(frame.variantOrder.begin(), frame.variantOrder.end(),
                     [&](int a, int b) { return nearest[static_cast<size_t>(a)] < nearest[static_cast<size_t>(b)]; });
    for (size_t s = 0; s < static_cast<size_t>(kMeshRunCount); ++s) {
        ShapeRun& run = frame.runs[s];
        // Casters come first within a run, so a shadow pass can draw them alone as one contiguous
        // range. With 10 instances already placed, 3 casters and 2 others give first = 10, casters
        // = 3 and count = 5, and the next run starts at 15.
        run.first = static_cast<uint32_t>(frame.opaque.size());
        run.casters = static_cast<uint32_t>(casters[s].size());
        run.count = run.casters + static_cast<uint32_t>(others[s].size());
        frame.opaque.insert(frame.opaque.end(), casters[s].begin(), casters[s].end());
        frame.opaque.insert(frame.opaque.end(), others[s].begin(), others[s].end());
    }
}

void FrameBuilder::ReportUnknownTexture(const std::string& id) {
    // Each id is logged once in the builder's lifetime; without this check the warning would
    // repeat for every mesh in every frame.
    if (std::find(reportedUnknown.begin(), reportedUnknown.end(), id) != reportedUnknown.end()) return;
    reportedUnknown.push_back(id);
    engine::Log::Warning("Renderer: unknown texture id '" + id +
                         "' is drawn in its plain colour (known: checker, stripes, grid, brick, noise, skin_0..skin_9)");
}

}  // namespace app
