// The places a run ends: the finish line with its arch, the level gate with its portal, the return
// trigger.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CameraRig.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SoundSource.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "gameplay/BackMoveLevel.h"
#include "gameplay/CupFinish.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/Level.h"
#include "gameplay/Wall.h"
#include "scene/PlaySceneParts.h"
#include "scene/components/GameFeel.h"
#include "scene/components/PlayLevelLabel.h"
#include "scene/components/PortalGlow.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Scene;

// Lifts the box by half its height so that the object's origin lies on the trigger's floor: a
// size.y of 3 gives a centre of 1.5 and a volume from 0 to 3 above the origin. Zone positions in
// the content file are therefore the bottom centre of the zone, not its middle.
engine::BoxCollider& Trigger(GameObject& go, glm::vec3 size) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.center = {0.0f, size.y * 0.5f, 0.0f};
    return box;
}

// Two posts and a lintel across `width`, in the object's local x.
void Arch(Scene& scene, engine::Transform& parent, float width, float height, const engine::Material& material,
          float thickness = 0.5f) {
    // Half a thickness is added so that the posts stand outside the opening and leave all of
    // `width` clear. With a width of 4 and a thickness of 0.5 the centres are at ±2.25 and the
    // inner faces at ±2.
    for (float side : {-1.0f, 1.0f})
        SolidBox(scene, "ArchPost", &parent, {side * (width * 0.5f + thickness * 0.5f), 0.0f, 0.0f},
                 {thickness, height, thickness}, material);
    // The lintel reaches the outer faces of both posts (4 + 2 × 0.5 = 5 wide in the same example)
    // and its underside sits at `height`. The extra 0.1 of depth keeps its front and back from
    // lying in the same plane as the posts.
    Mesh(scene, "ArchTop", &parent, PrimitiveShape::Box, {0.0f, height + thickness * 0.5f, 0.0f},
         {width + 2.0f * thickness, thickness, thickness + 0.1f}, material);
}

// The turn that makes an object at `from` face `to` on the ground (its +z toward it).
glm::quat Facing(glm::vec3 from, glm::vec3 to) {
    // The height difference is dropped, so an object on a slope or step turns only about the
    // vertical and stays upright.
    const glm::vec3 d{to.x - from.x, 0.0f, to.z - from.z};
    // Two points less than about a millimetre apart on the ground give no direction, and
    // normalizing a zero vector would put NaN into the rotation, so the identity turn is used
    // instead.
    return glm::dot(d, d) > 1e-6f ? engine::LookRotation(glm::normalize(d)) : glm::quat(1, 0, 0, 0);
}

// A looping effect, unlike the confetti bursts in this file. Its gravity points up, so the sparks
// drift upward instead of falling.
engine::ParticleEffect& Sparkles(GameObject& go, glm::vec4 start, glm::vec4 end) {
    auto& fx = go.AddComponent<engine::ParticleEffect>();
    fx.loop = true;
    fx.rate = 45.0f;
    fx.lifetime = 1.1f;
    fx.startSpeed = 1.2f;
    fx.spread = 1.0f;
    fx.startSize = 0.28f;
    fx.shapeRadius = 1.2f;
    fx.gravity = {0.0f, 1.5f, 0.0f};
    fx.startColor = start;
    fx.endColor = end;
    return fx;
}

}  // namespace

// Needs a Hud already filled by BuildHud: the double-reward window, its button and the decline
// button are dereferenced here without a null test.
void BuildFinish(Scene& scene, const ContentData& content, const Hud& hud) {
    const ZoneDef& zone = content.layout.finishLine;
    GameObject& finish = scene.CreateObject("FinishLine");
    finish.transform().localPosition = zone.position;
    Trigger(finish, zone.size);
    // The strip is 0.05 thick around a height of 0.04, so it spans 0.015 to 0.065 and clears the
    // ground plane instead of sharing it.
    Mesh(scene, "FinishStrip", &finish.transform(), PrimitiveShape::Box, {0.0f, 0.04f, 0.0f},
         {zone.size.x, 0.05f, 1.2f}, ToMaterial(content.palette.finishArch))
        .GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    // The arch is 1.2 wider than the trigger, which leaves 0.6 between each end of the trigger and
    // the nearer post.
    Arch(scene, finish.transform(), zone.size.x + 1.2f, 4.6f, Plain({0.98f, 0.8f, 0.18f, 1.0f}));
    // The lintel is 0.6 deep and ends at z = -0.3; the banner spans -0.35 to -0.25, so its face
    // stands 0.05 in front of it and is not buried.
    Mesh(scene, "FinishBanner", &finish.transform(), PrimitiveShape::Box, {0.0f, 4.4f, -0.3f},
         {zone.size.x - 1.0f, 0.9f, 0.1f}, ToMaterial(content.palette.finishArch));

    GameObject& reward = scene.CreateObject("FinishReward", &finish.transform());
    reward.transform().localPosition = {0.0f, 6.0f, 0.0f};
    auto& rewardText = reward.AddComponent<engine::Text3D>();
    rewardText.size = 1.2f;
    rewardText.color = {1.0f, 0.9f, 0.25f, 1.0f};

    auto& cup = finish.AddComponent<CupFinish>();
    cup.cupText.Reset(&rewardText);
    cup.containerX2Cup.Reset(hud.doubleReward->GetComponent<engine::CanvasGroup>());
    cup.costX2Text.Reset(hud.doubleRewardAmount);
    cup.rewardX2CupButton.Reset(hud.doubleRewardButton->GetComponent<engine::Button>());

    // Declining the doubled offer pays the regular reward and closes the window.
    engine::Ref<CupFinish> finishRef(&cup);
    // The handler outlives this function, so it captures Refs by value and tests each one when the
    // click comes.
    engine::Ref<engine::CanvasGroup> window(hud.doubleReward->GetComponent<engine::CanvasGroup>());
    // Esc or B also ends up here, because the modal window's closeAction clicks this same button.
    // Both fields go back to the values BuildDoubleReward starts with: the dimmer covers the whole
    // screen and is a raycast target, so hiding it takes more than the alpha.
    hud.declineButton->GetComponent<engine::Button>()->onClick.Subscribe([finishRef, window] {
        if (window) {
            window->alpha = 0.0f;
            window->blocksRaycasts = false;
        }
        if (finishRef) finishRef->GrantRegularReward();
    });
}

void BuildGate(Scene& scene, const ContentData& content) {
    const ZoneDef& zone = content.layout.gate;
    GameObject& gate = scene.CreateObject("Gate");
    gate.transform().localPosition = zone.position;
    // The gate's local +z points to the start position, so the positive z offsets below put the
    // sparkles and the cup panel on the side the player comes from.
    gate.transform().localRotation = Facing(zone.position, content.layout.startPosition);
    auto& passage = Trigger(gate, zone.size);

    const engine::Material frame = ToMaterial(content.palette.gate);
    Arch(scene, gate.transform(), zone.size.x, zone.size.y, frame, 0.6f);
    GameObject& surface =
        Mesh(scene, "PortalSurface", &gate.transform(), PrimitiveShape::Box, {0.0f, zone.size.y * 0.5f, 0.0f},
             {zone.size.x, zone.size.y, 0.12f}, Plain({0.3f, 0.3f, 0.4f, 1.0f}));
    GameObject& portal = scene.CreateObject("Portal", &gate.transform());
    portal.transform().localPosition = {0.0f, zone.size.y * 0.5f, 0.3f};
    auto& effect = Sparkles(portal, {0.75f, 0.5f, 1.0f, 1.0f}, {0.3f, 0.9f, 1.0f, 0.0f});
    auto& glow = gate.AddComponent<PortalGlow>();
    glow.effect.Reset(&effect);
    glow.surface.Reset(surface.GetComponent<engine::MeshRenderer>());
    glow.open = Plain({0.62f, 0.42f, 1.0f, 1.0f}, 0.9f);
    glow.closed = Plain({0.28f, 0.26f, 0.36f, 1.0f}, 0.0f);

    // While closed: a panel on the door with the cups it needs.
    GameObject& canvas =
        WorldCanvas(scene, "GateCanvas", gate.transform(), {0.0f, zone.size.y * 0.55f, 0.3f}, {300.0f, 100.0f});
    GameObject& panel = UiStretch(scene, "GatePanel", canvas.transform());
    Picture(panel, "", {0.1f, 0.08f, 0.2f, 0.85f}, 30.0f);
    GameObject& lock = UiElement(scene, "Lock", panel.transform(), {0.0f, 0.5f}, {64.0f, 64.0f}, {12.0f, 0.0f});
    Picture(lock, "lock");
    // The lock and the cup share an anchor and a size of 64, so the step from 12 to 80 leaves a
    // gap of 4 between them.
    GameObject& icon = UiElement(scene, "Cup", panel.transform(), {0.0f, 0.5f}, {64.0f, 64.0f}, {80.0f, 0.0f});
    Picture(icon, "cup");
    GameObject& need = UiElement(scene, "Need", panel.transform(), {1.0f, 0.5f}, {140.0f, 90.0f}, {-14.0f, 0.0f});
    engine::Text& needText = Label(need, "0", 56.0f, engine::TextAlign::Right);

    GameObject& label = scene.CreateObject("GateLabel", &gate.transform());
    // The lintel is 0.6 thick on top of the opening, so this puts the label's origin 0.1 above it.
    label.transform().localPosition = {0.0f, zone.size.y + 0.7f, 0.0f};
    auto& labelText = label.AddComponent<engine::Text3D>();
    labelText.text = Caption(content, "world.nextLevel");
    labelText.size = 0.55f;
    labelText.color = {0.85f, 0.75f, 1.0f, 1.0f};

    // Created without a parent, so the content file's position is used as it stands and does not
    // turn with the gate.
    GameObject& exit = scene.CreateObject("RivalExit");
    exit.transform().localPosition = content.layout.rivalExit;

    // Added last, since it refers to pieces built above. The sparkle effect is shared with
    // PortalGlow, so a change to it affects both components.
    auto& block = gate.AddComponent<ExitBlock>();
    block.levelOpen = content.levelOpen;
    block.boxCollider.Reset(&passage);
    block.levelText.Reset(&needText);
    block.effectPortal.Reset(&effect);
    block.nextLevelLabel.Reset(&label);
    block.exitAiPos.Reset(&exit);
}

void BuildReturnTrigger(Scene& scene, const ContentData& content) {
    const ZoneDef& zone = content.layout.returnTrigger;
    GameObject& back = scene.CreateObject("ReturnTrigger");
    back.transform().localPosition = zone.position;
    back.transform().localRotation = Facing(zone.position, content.layout.startPosition);
    Trigger(back, zone.size);

    // Shown only where there is a level to go back to; the label rides on it.
    GameObject& effect = scene.CreateObject("ReturnEffect", &back.transform());
    // All the visible parts hang under `effect`, while the trigger box and BackMoveLevel sit on
    // the parent, so hiding the effect leaves the component and its collider in place.
    Arch(scene, effect.transform(), zone.size.x, zone.size.y, Plain({0.98f, 0.55f, 0.2f, 1.0f}), 0.4f);
    Mesh(scene, "ReturnSurface", &effect.transform(), PrimitiveShape::Box, {0.0f, zone.size.y * 0.5f, 0.0f},
         {zone.size.x, zone.size.y, 0.1f}, Plain({1.0f, 0.7f, 0.3f, 1.0f}, 0.6f));
    GameObject& canvas =
        WorldCanvas(scene, "ReturnLabel", effect.transform(), {0.0f, zone.size.y + 1.0f, 0.0f}, {320.0f, 100.0f});
    GameObject& panel = UiStretch(scene, "Panel", canvas.transform());
    Picture(panel, "", {0.2f, 0.1f, 0.05f, 0.8f}, 26.0f);
    GameObject& arrow = UiElement(scene, "Arrow", panel.transform(), {0.0f, 0.5f}, {70.0f, 70.0f}, {16.0f, 0.0f});
    Picture(arrow, "arrow").color = {1.0f, 0.8f, 0.4f, 1.0f};
    GameObject& text = UiElement(scene, "Text", panel.transform(), {1.0f, 0.5f}, {220.0f, 90.0f}, {-12.0f, 0.0f});
    Label(text, Caption(content, "world.back"), 52.0f);

    auto& trigger = back.AddComponent<BackMoveLevel>();
    trigger.effect.Reset(&effect);
    trigger.canvas.Reset(&canvas);
}

namespace {

// Each call adds one more SoundSource to the same object, so callers must keep the returned
// reference; a lookup by type could not tell the clips apart.
engine::SoundSource& Clip(GameObject& go, const char* clip, float volume) {
    auto& source = go.AddComponent<engine::SoundSource>();
    source.clip = clip;
    source.volume = volume;
    return source;
}

// Confetti over the finish line, fired when a run ends there.
engine::ParticleEffect& FinishConfetti(Scene& scene, const ContentData& content) {
    GameObject& go = scene.CreateObject("FinishConfetti");
    // A root object placed from the layout, not a child of the finish line: 4.0 up is just below
    // the arch's lintel, whose underside is at 4.6.
    go.transform().localPosition = content.layout.finishLine.position + glm::vec3(0.0f, 4.0f, 0.0f);
    auto& fx = go.AddComponent<engine::ParticleEffect>();
    fx.burstCount = 90;
    fx.lifetime = 1.6f;
    fx.startSpeed = 8.0f;
    fx.spread = 0.55f;
    fx.startSize = 0.3f;
    fx.shapeRadius = 2.0f;
    fx.gravity = {0.0f, -6.0f, 0.0f};
    fx.startColor = {1.0f, 0.3f, 0.55f, 1.0f};
    fx.endColor = {0.3f, 0.9f, 1.0f, 0.2f};
    return fx;
}

}  // namespace

// Joins up parts that other builders made, so it has to run after the level, the HUD and the
// camera exist; it finds the Level, the PlayLevelLabel and the CameraRig by searching the scene.
void BuildFeel(Scene& scene, const ContentData& content, const Hud& hud, const Avatar& avatar) {
    GameObject& go = scene.CreateObject("GameFeel");
    auto& feel = go.AddComponent<GameFeel>();
    std::vector<engine::Ref<Wall>> walls;
    // `walls` is a copy of the level's list as it is now, and stays empty if there is no Level.
    // Walls added to the level's list later would not appear in it.
    if (const Level* level = scene.FindFirstObjectOfType<Level>()) walls = level->pointsEnemy;
    feel.walls = walls;
    // BuildLevelOfPlay creates this label without its walls; they are supplied here so that it and
    // GameFeel start from the same list.
    if (auto* label = scene.FindFirstObjectOfType<PlayLevelLabel>()) label->walls = walls;
    feel.rig.Reset(scene.FindFirstObjectOfType<engine::CameraRig>());
    feel.breakSound.Reset(&Clip(go, "wall_break", 0.9f));
    feel.cupSound.Reset(&Clip(go, "cup", 0.8f));
    feel.levelSound.Reset(&Clip(go, "level_up", 0.9f));
    feel.finishConfetti.Reset(&FinishConfetti(scene, content));
    if (avatar.levelUpEffect) feel.levelConfetti.Reset(avatar.levelUpEffect->GetComponent<engine::ParticleEffect>());
    if (hud.finishBurst) feel.burst.Reset(hud.finishBurst->GetComponent<engine::CanvasGroup>());
    feel.burstText.Reset(hud.finishBurstText);
    if (hud.levelBanner) feel.banner.Reset(hud.levelBanner->GetComponent<engine::CanvasGroup>());
    feel.bannerText.Reset(hud.levelBannerText);
    // The same caption key fills the banner's text in BuildMoments, so both change together with
    // the content file.
    feel.bannerFormat = Caption(content, "hud.levelReached");
}

}  // namespace playscene
