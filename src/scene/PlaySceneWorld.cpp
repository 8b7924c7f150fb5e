// The level's ground, run lane, fences, sun and scenery; the training bag; the row of walls.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/FloatingText.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "gameplay/Level.h"
#include "gameplay/LevelSpawner.h"
#include "gameplay/LevelWallData.h"
#include "gameplay/PunchingBag.h"
#include "gameplay/Wall.h"
#include "presentation/SunRotate.h"
#include "scene/PlaySceneParts.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Scene;

constexpr float kFenceThickness = 0.5f;  // world units

void BuildSun(Scene& scene, const SunTuning& sun) {
    // The pivot looks straight down and turns about that axis; the light leans away from it, so the
    // sun circles the sky at a fixed height and the shadows sweep slowly round.
    GameObject& pivot = scene.CreateObject("SunPivot");
    pivot.transform().localRotation = engine::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    pivot.transform().RotateLocal({0.0f, 0.0f, 1.0f}, sun.azimuthDegrees);
    pivot.AddComponent<SunRotate>().speed = sun.speed;
    GameObject& light = scene.CreateObject("Sun", &pivot.transform());
    light.transform().localRotation = glm::angleAxis(glm::radians(90.0f - sun.elevationDegrees), glm::vec3(1, 0, 0));
    auto& directional = light.AddComponent<engine::DirectionalLight>();
    directional.intensity = 1.05f;
    directional.ambient = {0.42f, 0.45f, 0.5f};
}

void BuildGround(Scene& scene, const ContentData& content) {
    const LayoutDef& layout = content.layout;
    const ZoneDef& ground = layout.ground;
    GameObject& grass = Mesh(scene, "Grass", nullptr, PrimitiveShape::Plane, ground.position,
                             {ground.size.x / 10.0f, 1.0f, ground.size.z / 10.0f}, ToMaterial(content.palette.grass));
    grass.GetComponent<engine::MeshRenderer>()->castShadows = false;
    Blocker(scene, "GroundCollider", ground.position - glm::vec3(0.0f, 0.5f, 0.0f),
            {ground.size.x, 1.0f, ground.size.z});

    // The edge of the world: invisible walls round the grass.
    const glm::vec3 half = ground.size * 0.5f;
    const float height = 6.0f;
    const glm::vec3 c = ground.position + glm::vec3(0.0f, height * 0.5f, 0.0f);
    Blocker(scene, "EdgeNorth", c + glm::vec3(0.0f, 0.0f, half.z), {ground.size.x, height, 1.0f});
    Blocker(scene, "EdgeSouth", c - glm::vec3(0.0f, 0.0f, half.z), {ground.size.x, height, 1.0f});
    Blocker(scene, "EdgeEast", c + glm::vec3(half.x, 0.0f, 0.0f), {1.0f, height, ground.size.z});
    Blocker(scene, "EdgeWest", c - glm::vec3(half.x, 0.0f, 0.0f), {1.0f, height, ground.size.z});
}

void BuildTrack(Scene& scene, const ContentData& content) {
    const LayoutDef& layout = content.layout;
    const ZoneDef& track = layout.track;
    GameObject& lane =
        Mesh(scene, "Track", nullptr, PrimitiveShape::Box, track.position + glm::vec3(0.0f, 0.015f, 0.0f),
             {track.size.x, 0.03f, track.size.z}, ToMaterial(content.palette.track));
    lane.GetComponent<engine::MeshRenderer>()->castShadows = false;

    // Fences on both sides, joined by an end wall behind the finish line: the lane is open only at the
    // start, so the walls cannot be run round (nor jumped round: the fences are higher than a jump).
    const engine::Material fence = ToMaterial(content.palette.fence);
    const float x = track.size.x * 0.5f + kFenceThickness * 0.5f;
    const float zMin = track.position.z - track.size.z * 0.5f;
    const float end = std::max(track.position.z + track.size.z * 0.5f,
                               layout.finishLine.position.z + layout.finishLine.size.z * 0.5f) +
                      3.0f;
    const float zMax = end + kFenceThickness * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        SolidBox(scene, "Fence", nullptr, {x * side, 0.0f, (zMin + zMax) * 0.5f},
                 {kFenceThickness, layout.fenceHeight, zMax - zMin}, fence);
        for (float z = zMin; z <= zMax + 0.01f; z += 6.0f)  // posts, for rhythm
            Mesh(scene, "FencePost", nullptr, PrimitiveShape::Box, {x * side, layout.fenceHeight * 0.5f + 0.1f, z},
                 {kFenceThickness + 0.15f, layout.fenceHeight + 0.2f, 0.3f}, Plain({0.85f, 0.2f, 0.2f, 1.0f}));
    }
    SolidBox(scene, "TrackEnd", nullptr, {0.0f, 0.0f, end},
             {track.size.x + 2.0f * kFenceThickness, layout.fenceHeight, 1.0f}, fence);
}

void BuildTree(Scene& scene, const DecorDef& d, const DecorColors& colors, engine::Transform* parent) {
    GameObject& tree = scene.CreateObject("Tree", parent);
    tree.transform().localPosition = d.position;
    tree.transform().localRotation = Yaw(d.yawDegrees);
    tree.transform().localScale = glm::vec3(d.scale);
    Mesh(scene, "Trunk", &tree.transform(), PrimitiveShape::Cylinder, {0.0f, 1.0f, 0.0f}, {0.45f, 1.0f, 0.45f},
         Plain(colors.trunk));
    Mesh(scene, "Crown", &tree.transform(), PrimitiveShape::Sphere, {0.0f, 2.9f, 0.0f}, {2.4f, 2.2f, 2.4f},
         Plain(colors.leaves));
    Mesh(scene, "CrownTop", &tree.transform(), PrimitiveShape::Sphere, {0.3f, 3.8f, 0.2f}, glm::vec3(1.4f),
         Plain(colors.leavesTop));
    if (colors.snowCaps)
        Mesh(scene, "Snow", &tree.transform(), PrimitiveShape::Sphere, {0.3f, 4.3f, 0.2f}, {1.1f, 0.5f, 1.1f},
             Plain({0.97f, 0.98f, 1.0f, 1.0f}));
    tree.AddComponent<engine::CapsuleCollider>().radius = 0.35f;
}

}  // namespace

void BuildDecor(Scene& scene, const DecorDef& d, const DecorColors& colors, engine::Transform* parent) {
    if (d.kind == "tree") {
        BuildTree(scene, d, colors, parent);
        return;
    }
    GameObject& item = scene.CreateObject(d.kind, parent);
    item.transform().localPosition = d.position;
    item.transform().localRotation = Yaw(d.yawDegrees);
    item.transform().localScale = glm::vec3(d.scale);
    engine::Transform* t = &item.transform();
    if (d.kind == "rock") {
        Mesh(scene, "Rock", t, PrimitiveShape::Sphere, {0.0f, 0.35f, 0.0f}, {1.6f, 0.9f, 1.2f}, Plain(colors.rock));
        if (colors.snowCaps)
            Mesh(scene, "Snow", t, PrimitiveShape::Sphere, {0.0f, 0.68f, 0.0f}, {1.1f, 0.35f, 0.8f},
                 Plain({0.97f, 0.98f, 1.0f, 1.0f}));
    } else if (d.kind == "bench") {
        Mesh(scene, "Seat", t, PrimitiveShape::Box, {0.0f, 0.5f, 0.0f}, {2.2f, 0.15f, 0.6f},
             Plain({0.7f, 0.45f, 0.25f, 1.0f}));
        for (float side : {-0.9f, 0.9f})
            Mesh(scene, "Leg", t, PrimitiveShape::Box, {side, 0.25f, 0.0f}, {0.15f, 0.5f, 0.5f},
                 Plain({0.3f, 0.3f, 0.32f, 1.0f}));
    } else if (d.kind == "flag") {
        Mesh(scene, "Pole", t, PrimitiveShape::Cylinder, {0.0f, 2.0f, 0.0f}, {0.12f, 2.0f, 0.12f},
             Plain({0.9f, 0.9f, 0.9f, 1.0f}));
        Mesh(scene, "Banner", t, PrimitiveShape::Box, {0.0f, 3.4f, 0.55f}, {0.05f, 0.8f, 1.1f},
             Plain({0.95f, 0.25f, 0.3f, 1.0f}));
    }
}

namespace {

// The wall model each position gets a copy of: the brick body takes the level's material; its stone
// coping keeps its own. The model's origin is where rivals take their place at this wall from: their
// route point lies 2 to the -x side and 4 below it, so the origin sits 4 above the floor, in front of the
// wall (on the start side) and a little to +x, which puts every rival's spot on the floor of the lane.
constexpr glm::vec3 kWallModelOrigin{-1.0f, 4.0f, -3.5f};  // from the wall's base, world units

engine::Template WallTemplate(glm::vec3 size) {
    return [size](Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& model = scene.CreateObject("WallModel", parent);
        model.transform().localPosition = kWallModelOrigin;
        GameObject& body = Mesh(scene, "WallBody", &model.transform(), PrimitiveShape::Box,
                                glm::vec3(0.0f, size.y * 0.5f, 0.0f) - kWallModelOrigin, size, Plain(glm::vec4(1.0f)));
        Mesh(scene, "Coping", &body.transform(), PrimitiveShape::Box, {0.0f, 0.5f + 0.04f, 0.0f}, {1.03f, 0.08f, 1.2f},
             Plain({0.92f, 0.9f, 0.86f, 1.0f}));
        return model;
    };
}

engine::Template DamageNumberTemplate() {
    return [](Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& go = scene.CreateObject("DamageNumber", parent);
        auto& text = go.AddComponent<engine::FloatingText>();
        text.color = {1.0f, 0.92f, 0.35f, 1.0f};
        text.size = 0.8f;
        text.lifetime = 0.9f;
        text.riseSpeed = 2.2f;
        return go;
    };
}

// The world-space bar over a wall: a dark back, a red fill and the health in numbers.
void BuildHealthBar(Scene& scene, Wall& wall, glm::vec3 size) {
    GameObject& canvasObject =
        WorldCanvas(scene, "HealthBar", wall.transform(), {0.0f, size.y + 0.8f, 0.0f}, {380.0f, 70.0f});
    GameObject& back = UiStretch(scene, "Back", canvasObject.transform());
    Picture(back, "", {0.08f, 0.08f, 0.12f, 0.85f}, 14.0f);
    GameObject& fill = UiStretch(scene, "Fill", back.transform(), 5.0f);
    auto& bar = Picture(fill, "", {0.93f, 0.26f, 0.22f, 1.0f}, 10.0f);
    bar.fillMethod = engine::FillMethod::Horizontal;
    GameObject& number = UiStretch(scene, "Health", back.transform());
    engine::Text& health = Label(number, "0", 46.0f);
    wall.canvasBar.Reset(canvasObject.GetComponent<engine::Canvas>());
    wall.bar.Reset(&bar);
    wall.healthText.Reset(&health);
}

engine::ParticleEffect& BuildHitEffect(Scene& scene, engine::Transform& parent, glm::vec3 size) {
    GameObject& go = scene.CreateObject("HitEffect", &parent);
    go.transform().localPosition = {0.0f, size.y * 0.55f, -size.z * 0.5f - 0.2f};
    auto& fx = go.AddComponent<engine::ParticleEffect>();
    fx.burstCount = 22;
    fx.lifetime = 0.6f;
    fx.startSpeed = 6.0f;
    fx.spread = 0.7f;
    fx.startSize = 0.3f;
    fx.shapeRadius = 0.8f;
    fx.gravity = {0.0f, -12.0f, 0.0f};
    fx.startColor = {0.95f, 0.75f, 0.55f, 1.0f};
    fx.endColor = {0.6f, 0.45f, 0.35f, 0.0f};
    return fx;
}

}  // namespace

void BuildWorld(Scene& scene, const ContentData& content) {
    BuildSun(scene, content.tuning.sun);
    BuildGround(scene, content);
    BuildTrack(scene, content);
    // With sceneries, each builds the decor in its own colours (PlaySceneShops.cpp).
    if (content.shops.sceneries.empty())
        for (const DecorDef& d : content.layout.decor) BuildDecor(scene, d, DecorColors{}, nullptr);
}

void BuildBag(Scene& scene, const ContentData& content) {
    const glm::vec3 at = content.layout.bagPosition;
    const ZoneDef& area = content.layout.trainingArea;
    Mesh(scene, "TrainingMat", nullptr, PrimitiveShape::Box, area.position + glm::vec3(0.0f, 0.03f, 0.0f),
         {area.size.x, 0.06f, area.size.z}, Plain({0.25f, 0.45f, 0.75f, 1.0f}))
        .GetComponent<engine::MeshRenderer>()
        ->castShadows = false;

    // The stand: two posts and a beam the bag hangs from (scenery only: they stop neither the run nor
    // the camera).
    const engine::Material steel = Plain({0.35f, 0.36f, 0.4f, 1.0f});
    for (float side : {-1.3f, 1.3f})
        Mesh(scene, "BagPost", nullptr, PrimitiveShape::Box, at + glm::vec3(side, 1.8f, 0.0f), {0.2f, 3.6f, 0.2f},
             steel);
    Mesh(scene, "BagBeam", nullptr, PrimitiveShape::Box, at + glm::vec3(0.0f, 3.55f, 0.0f), {2.8f, 0.2f, 0.25f}, steel);
    Mesh(scene, "BagChain", nullptr, PrimitiveShape::Cylinder, at + glm::vec3(0.0f, 3.1f, 0.0f), {0.06f, 0.35f, 0.06f},
         steel);

    GameObject& bag = scene.CreateObject("PunchingBag");
    bag.transform().localPosition = at;
    auto& collider = bag.AddComponent<engine::CapsuleCollider>();
    collider.radius = 0.55f;
    collider.height = 1.9f;
    collider.center = {0.0f, 1.7f, 0.0f};
    bag.AddComponent<PunchingBag>();
    Mesh(scene, "BagBody", &bag.transform(), PrimitiveShape::Capsule, {0.0f, 1.7f, 0.0f}, {1.1f, 0.95f, 1.1f},
         ToMaterial(content.palette.bag));
    Mesh(scene, "BagBand", &bag.transform(), PrimitiveShape::Cylinder, {0.0f, 2.35f, 0.0f}, {1.14f, 0.08f, 1.14f},
         Plain({0.95f, 0.95f, 0.95f, 1.0f}));
    Mesh(scene, "BagBand", &bag.transform(), PrimitiveShape::Cylinder, {0.0f, 1.05f, 0.0f}, {1.14f, 0.08f, 1.14f},
         Plain({0.95f, 0.95f, 0.95f, 1.0f}));

    GameObject& label = scene.CreateObject("BagLabel");
    // Low over the mat's front edge, not up in the air where the pet shop's sign stands behind the bag.
    label.transform().localPosition = at + glm::vec3(0.0f, 0.9f, -area.size.z * 0.5f);
    auto& text = label.AddComponent<engine::Text3D>();
    text.text = Caption(content, "world.train");
    text.size = 0.5f;
    text.color = {1.0f, 0.95f, 0.6f, 1.0f};
}

void BuildWalls(Scene& scene, const ContentData& content) {
    const glm::vec3 size = content.layout.wallSize;
    GameObject& levelObject = scene.CreateObject("Level");
    auto& level = levelObject.AddComponent<Level>();
    for (size_t k = 0; k < content.layout.wallPositions.size(); ++k) {
        GameObject& point = scene.CreateObject("WallPoint_" + std::to_string(k + 1), &levelObject.transform());
        point.transform().localPosition = content.layout.wallPositions[k];
        auto& collider = point.AddComponent<engine::BoxCollider>();
        collider.size = size;
        collider.center = {0.0f, size.y * 0.5f, 0.0f};
        auto& wall = point.AddComponent<Wall>();
        wall.colliderBox.Reset(&collider);
        wall.damageNumber = DamageNumberTemplate();
        wall.effectHit.Reset(&BuildHitEffect(scene, point.transform(), size));
        BuildHealthBar(scene, wall, size);
        level.pointsEnemy.emplace_back(&wall);
    }

    auto& spawner = scene.CreateObject("LevelSpawner").AddComponent<LevelSpawner>();
    spawner.level.Reset(&level);
    for (const LevelDef& def : content.levels) {
        LevelWallData data;
        data.cup = def.cup;
        data.healthStart = def.wallHealth;
        for (const MaterialDef& m : def.wallMaterials) data.materials.push_back(ToMaterial(m));
        data.wall = WallTemplate(size);
        spawner.levelWallData.push_back(std::move(data));
    }
}

}  // namespace playscene
