// The cosmetic shops in the play scene: the glove, trail and skin managers with their assets, the
// avatar's glove anchors, skin meshes and trail ribbon, the reward zones (a glove stand beside the
// training area, a trail pad at the start of the lane) and the sceneries chosen by level.
#include "engine/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Text3D.h"
#include "engine/render/TrailRenderer.h"
#include "scene/PlaySceneParts.h"
#include "scene/ShopAssets.h"
#include "scene/components/SceneryLook.h"
#include "shops/ActiveSkinController.h"
#include "shops/ShopSkinManager.h"
#include "shops/ShopTrailManager.h"
#include "shops/ShopWeaponManager.h"
#include "shops/SkinScene.h"
#include "shops/TrailController.h"
#include "shops/TriggerRewart.h"
#include "shops/WeaponSpawner.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Scene;

struct AvatarShopParts {
    WeaponSpawner* weaponSpawner = nullptr;
    TrailController* trailController = nullptr;
    ActiveSkinController* skinController = nullptr;
};

AvatarShopParts DressAvatar(Scene& scene, const Avatar& avatar) {
    AvatarShopParts out;
    GameObject& player = *avatar.object;
    out.weaponSpawner = &player.AddComponent<WeaponSpawner>();
    out.weaponSpawner->arms = {avatar.model.handLeft, avatar.model.handRight};
    out.weaponSpawner->animatorPlayer.Reset(avatar.animator);

    out.skinController = &player.AddComponent<ActiveSkinController>();
    for (engine::MeshRenderer* mesh : avatar.model.skinMeshes) out.skinController->meshRenderers.emplace_back(mesh);

    // The ribbon streams from the small of the back, wide enough to read from the camera.
    GameObject& ribbon = scene.CreateObject("Trail", &avatar.object->transform());
    ribbon.transform().localPosition = {0.0f, 0.75f, -0.35f};
    auto& trail = ribbon.AddComponent<engine::TrailRenderer>();
    trail.time = 0.6f;
    trail.startWidth = 0.7f;
    trail.endWidth = 0.05f;
    out.trailController = &player.AddComponent<TrailController>();
    out.trailController->trailRenderers.emplace_back(&trail);
    out.trailController->characterController.Reset(avatar.controller);
    out.trailController->animator.Reset(avatar.animator);
    return out;
}

// A reward zone: a trigger volume with a pad and a floating label; fires `onPlayerEnter` for the avatar.
TriggerRewart& RewardZone(Scene& scene, const char* name, const ZoneDef& zone, glm::vec4 color,
                          const std::string& label) {
    GameObject& go = scene.CreateObject(name);
    go.transform().localPosition = zone.position;
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = zone.size;
    box.center = {0.0f, zone.size.y * 0.5f, 0.0f};
    Mesh(scene, "Pad", &go.transform(), PrimitiveShape::Cylinder, {0.0f, 0.03f, 0.0f},
         {zone.size.x, 0.03f, zone.size.z}, Plain(color, 0.25f))
        .GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    GameObject& text = scene.CreateObject("Label", &go.transform());
    text.transform().localPosition = {0.0f, zone.size.y + 0.4f, 0.0f};
    auto& t3 = text.AddComponent<engine::Text3D>();
    t3.text = label;
    t3.size = 0.6f;
    t3.color = color;
    return go.AddComponent<TriggerRewart>();
}

// A glove on a post beside the training area, so the stand reads as the glove offer.
void GloveStandModel(Scene& scene, const ZoneDef& zone, const std::vector<WeaponShopData>& gloves) {
    GameObject& post = Mesh(scene, "GlovePost", nullptr, PrimitiveShape::Cylinder,
                            zone.position + glm::vec3(0.0f, 0.6f, zone.size.z * 0.5f), {0.15f, 0.6f, 0.15f},
                            Plain({0.85f, 0.85f, 0.9f, 1.0f}));
    if (gloves.size() > 1 && gloves[1].model) {
        GameObject& glove = scene.Instantiate(gloves[1].model, &post.transform());
        glove.transform().localPosition = {0.0f, 1.3f, 0.0f};
        glove.transform().localScale = {6.0f, 1.6f, 6.0f};  // undoes the post's thin scale
    }
}

// The scenery of one entry: the level's trees and rocks in its colours, the grass and sky it sets.
GameObject& BuildScenery(Scene& scene, const ContentData& content, const SceneryDef& def) {
    GameObject& root = scene.CreateObject("Scenery_" + def.name);
    auto& look = root.AddComponent<SceneryLook>();
    if (GameObject* grass = scene.Find("Grass")) look.ground.Reset(grass->GetComponent<engine::MeshRenderer>());
    look.camera.Reset(scene.MainCamera());
    look.groundColor = def.ground;
    look.skyColor = def.sky;
    for (const DecorDef& d : content.layout.decor) BuildDecor(scene, d, DecorColors{def.trunk, def.leaves, def.leavesTop,
                                                                                    def.rock, def.snowCaps},
                                                          &root.transform());
    return root;
}

}  // namespace

void BuildShops(Scene& scene, const ContentData& content, Hud& hud, const Avatar& avatar) {
    const AvatarShopParts parts = DressAvatar(scene, avatar);
    GameObject& managers = scene.CreateObject("Shops");

    auto& gloves = managers.AddComponent<ShopWeaponManager>();
    gloves.WeaponShopDatas = GloveAssets(content.shops);
    gloves.weaponSpawner.Reset(parts.weaponSpawner);

    auto& trails = managers.AddComponent<ShopTrailManager>();
    trails.trails = TrailAssets(content.shops);
    trails.trailController.Reset(parts.trailController);

    auto& skins = managers.AddComponent<ShopSkinManager>();
    skins.skinDatas = SkinAssets(content.shops);
    skins.activeSkinController.Reset(parts.skinController);

    BuildShopWindow(scene, content, hud, gloves, trails, skins);

    engine::Ref<ShopWeaponManager> gloveShop(&gloves);
    RewardZone(scene, "GloveStand", content.shops.gloveStand, {1.0f, 0.45f, 0.3f, 1.0f}, Caption(content, "shop.zone.gloves"))
        .onPlayerEnter.Subscribe([gloveShop] {
            if (gloveShop) gloveShop->ActiveContainerReward();
        });
    GloveStandModel(scene, content.shops.gloveStand, gloves.WeaponShopDatas);
    engine::Ref<ShopTrailManager> trailShop(&trails);
    RewardZone(scene, "TrailPad", content.shops.trailPad, {0.4f, 0.8f, 1.0f, 1.0f}, Caption(content, "shop.zone.trails"))
        .onPlayerEnter.Subscribe([trailShop] {
            if (trailShop) trailShop->ActiveContainerReward();
        });
}

void BuildSceneries(Scene& scene, const ContentData& content) {
    auto& selector = scene.CreateObject("SkinScene").AddComponent<SkinScene>();
    for (const SceneryDef& def : content.shops.sceneries)
        selector.modelScene.emplace_back(&BuildScenery(scene, content, def));
}

}  // namespace playscene
