// The boosts on the play screen (reference 1920×1080): a row of three boost buttons under the counters
// (double damage, bag boost, automatic attacks), the automatic-attack and automatic-run toggles beside
// them, and what starts the boost offers: a pad across the lane before the wall row, the training mat
// round the bag, and a clock for the automatic attacks. Then the gift panel and the wheel.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/ExamplePlayer.h"
#include "rewards/AutoAttack.h"
#include "rewards/AutoRun.h"
#include "rewards/RewardButton.h"
#include "rewards/RewardManager.h"
#include "scene/PlaySceneRewards.h"
#include "scene/components/BoostGlow.h"
#include "scene/components/BoostOfferPad.h"
#include "scene/components/BoostOfferTimer.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;

constexpr float kBoostSize = 150.0f;
// The row of boost buttons and toggles, bottom centre above the controls hint: clear of the counters and
// the reward offers on the left, the menu on the right and the touch controls in the corners.
constexpr glm::vec2 kRowAnchor{0.5f, 0.0f};
constexpr float kRowBottom = 200.0f;
constexpr float kRowLeft = -340.0f;  // centre of the first button from the screen's centre
constexpr float kRowStep = 180.0f;
constexpr glm::vec4 kRim{0.05f, 0.07f, 0.14f, 0.8f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.22f, 1.0f};

struct BoostLook {
    const char* name;
    const char* sprite;
    const char* label;  // the caption on the button; a key of the string table where it is a word
    glm::vec4 face;
};

constexpr BoostLook kLooks[3] = {
    {"BoostDamageX2", "damage", "x2", {0.92f, 0.28f, 0.22f, 1.0f}},
    {"BoostBagX2", "glove", "x2", {0.25f, 0.55f, 0.95f, 1.0f}},
    {"BoostAutoClick", "glove", "boost.auto", {0.45f, 0.78f, 0.3f, 1.0f}},
};

engine::Image& Disc(GameObject& element, glm::vec4 color, float size) {
    return Picture(element, "", color, size * 0.5f);
}

RewardButton& BuildBoostButton(Scene& scene, const ContentData& content, engine::Transform& parent, size_t slot,
                               RewardManager& manager) {
    const BoostButtonDef& def = content.rewards.boosts.buttons[slot];
    const BoostLook& look = kLooks[slot];
    GameObject& root = UiElement(scene, look.name, parent, kRowAnchor, {kBoostSize, kBoostSize},
                                 {kRowLeft + kRowStep * static_cast<float>(slot), kRowBottom});
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;  // waiting for its first offer
    group.blocksRaycasts = false;
    Disc(root, kRim, kBoostSize).raycastTarget = true;
    root.AddComponent<engine::Button>();

    GameObject& glowObject = UiElement(scene, "Glow", root.transform(), {0.5f, 0.5f}, {210.0f, 210.0f});
    auto& glow = Disc(glowObject, {1.0f, 0.9f, 0.35f, 0.0f}, 210.0f);
    auto& sun = glowObject.AddComponent<engine::ParticleEffect>();
    sun.loop = true;
    sun.rate = 0.0f;  // the glow image shows it; see BoostGlow
    auto& glowDriver = root.AddComponent<BoostGlow>();
    glowDriver.effect.Reset(&sun);
    glowDriver.glow.Reset(&glow);

    GameObject& ring = UiStretch(scene, "Outline", root.transform());
    auto& outline = Disc(ring, kGold, kBoostSize);
    outline.fillMethod = engine::FillMethod::Radial360;
    outline.fillAmount = 0.0f;
    ring.SetActive(false);
    GameObject& face = UiStretch(scene, "Face", root.transform(), 12.0f);
    Disc(face, look.face, kBoostSize - 24.0f);
    GameObject& icon = UiStretch(scene, "Icon", root.transform(), 36.0f);
    Picture(icon, look.sprite);
    GameObject& label = UiElement(scene, "Label", root.transform(), {0.5f, 0.0f}, {140.0f, 50.0f}, {0.0f, 14.0f});
    Label(label, content.strings.Has(look.label) ? Caption(content, look.label) : look.label, 40.0f, TextAlign::Center, {1.0f, 1.0f, 0.85f, 1.0f});

    auto& button = root.AddComponent<RewardButton>();
    button.currentReward = static_cast<RewardButton::TypeReward>(slot);
    button.maxTimer = def.maxTimer;
    button.indexReward = def.indexReward;
    button.outline.Reset(&outline);
    button.canvasGroup.Reset(&group);
    button.rewardManager.Reset(&manager);
    button.effectSun.Reset(&sun);
    if (def.freeBadge) {
        GameObject& badge = UiElement(scene, "Free", root.transform(), {1.0f, 1.0f}, {200.0f, 50.0f}, {50.0f, 14.0f});
        button.freeImage.Reset(&Picture(badge, "", {0.2f, 0.75f, 0.3f, 1.0f}, 25.0f));
        GameObject& caption = UiStretch(scene, "Caption", badge.transform());
        Label(caption, Caption(content, "boost.free"), 28.0f);
        badge.SetActive(false);
    }
    if (def.videoBadge) {
        GameObject& badge = UiElement(scene, "Video", root.transform(), {1.0f, 1.0f}, {64.0f, 64.0f}, {14.0f, 14.0f});
        engine::Image& video = Picture(badge, "video");
        // The automatic-attack button itself does nothing on a tap: its video is asked for by its badge,
        // which shows with every offer.
        if (button.currentReward == RewardButton::TypeReward::AutoClick) {
            video.raycastTarget = true;
            auto& watch = badge.AddComponent<engine::Button>();
            watch.onClick.Subscribe([m = engine::Ref<RewardManager>(&manager)] {
                if (m) m->ExampleOpenRewardAd(RewardManager::autoClickRewardId);
            });
        } else {
            button.videoImage.Reset(&video);
            badge.SetActive(false);
        }
    }
    GameObject& bar = UiElement(scene, "OfferBar", root.transform(), {0.5f, 0.0f}, {kBoostSize, 22.0f}, {0.0f, -30.0f});
    Picture(bar, "", kRim, 11.0f);
    GameObject& fill = UiStretch(scene, "Fill", bar.transform(), 4.0f);
    auto& fillImage = Picture(fill, "", {0.4f, 0.9f, 0.4f, 1.0f}, 7.0f);
    fillImage.fillMethod = engine::FillMethod::Horizontal;
    button.barTimerOpen.Reset(&fillImage);
    bar.SetActive(false);
    if (!def.visibleAtStart) root.SetActive(false);
    return button;
}

template <class Toggle>
Toggle& BuildToggle(Scene& scene, engine::Transform& parent, const char* name, const char* sprite,
                    const std::string& caption, float x) {
    GameObject& root = UiElement(scene, name, parent, kRowAnchor, {120.0f, 120.0f}, {x, kRowBottom + 25.0f});
    Disc(root, kRim, 120.0f).raycastTarget = true;
    root.AddComponent<engine::Button>();
    GameObject& icon = UiStretch(scene, "Icon", root.transform(), 22.0f);
    Picture(icon, sprite);
    GameObject& text = UiElement(scene, "Caption", root.transform(), {0.5f, 0.0f}, {170.0f, 36.0f}, {0.0f, -40.0f});
    Label(text, caption, 26.0f);
    GameObject& mark = UiElement(scene, "On", root.transform(), {1.0f, 1.0f}, {52.0f, 52.0f}, {8.0f, 8.0f});
    Picture(mark, "check", {0.4f, 1.0f, 0.45f, 1.0f});
    mark.SetActive(false);
    auto& toggle = root.AddComponent<Toggle>();
    toggle.iconActive.Reset(&mark);
    return toggle;
}

void BuildOfferPad(Scene& scene, const char* name, const ZoneDef& pad, RewardButton& button, bool marked) {
    GameObject& go = scene.CreateObject(name);
    go.transform().localPosition = pad.position;
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = pad.size;
    box.center = {0.0f, pad.size.y * 0.5f, 0.0f};
    go.AddComponent<BoostOfferPad>().button.Reset(&button);
    if (!marked) return;
    // A glowing strip on the floor, so the pad reads as a place.
    Mesh(scene, "PadStrip", &go.transform(), engine::PrimitiveShape::Box, {0.0f, 0.07f, 0.0f},
         {pad.size.x, 0.02f, pad.size.z}, Plain({1.0f, 0.55f, 0.2f, 1.0f}, 0.6f))
        .GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
}

}  // namespace

void BuildRewards(Scene& scene, const ContentData& content, Hud& hud, const Avatar& avatar) {
    const BoostsDef& boosts = content.rewards.boosts;
    if (boosts.enabled) BuildBoosts(scene, content, hud, avatar);
    if (content.rewards.gifts.enabled) BuildGiftsWindow(scene, content, hud);
    if (content.rewards.wheel.enabled) BuildWheelWindow(scene, content, hud);
}

void BuildBoosts(Scene& scene, const ContentData& content, Hud& hud, const Avatar& avatar) {
    const BoostsDef& boosts = content.rewards.boosts;
    GameObject& managerObject = scene.CreateObject("RewardManager");
    auto& manager = managerObject.AddComponent<RewardManager>();
    for (size_t slot = 0; slot < 3; ++slot)
        manager.rewardButtons[slot].Reset(&BuildBoostButton(scene, content, *hud.extras, slot, manager));

    BuildOfferPad(scene, "DamageOfferPad", boosts.offers.damagePad, *manager.rewardButtons[0], true);
    BuildOfferPad(scene, "BagOfferPad", boosts.offers.bagPad, *manager.rewardButtons[1], false);
    auto& timer = managerObject.AddComponent<BoostOfferTimer>();
    timer.button = manager.rewardButtons[2];
    timer.firstSeconds = boosts.offers.autoClickFirstSeconds;
    timer.everySeconds = boosts.offers.autoClickEverySeconds;

    // The toggles' captions are wider than their discs: a little more room between them.
    float x = kRowLeft + kRowStep * 3.0f + 20.0f;
    if (boosts.autoAttackToggle) {
        auto& toggle = BuildToggle<AutoAttack>(scene, *hud.extras, "AutoAttackToggle", "damage",
                                               Caption(content, "boost.autoAttack"), x);
        toggle.GetComponent<engine::Button>()->onClick.Subscribe([t = engine::Ref<AutoAttack>(&toggle)] {
            if (t) t->ActiveAttack();
        });
        x += kRowStep;
    }
    if (boosts.autoRunToggle) {
        auto& toggle =
            BuildToggle<AutoRun>(scene, *hud.extras, "AutoRunToggle", "arrow", Caption(content, "boost.autoRun"), x);
        if (avatar.object) toggle.examplePlayer.Reset(avatar.object->GetComponent<ExamplePlayer>());
        toggle.GetComponent<engine::Button>()->onClick.Subscribe([t = engine::Ref<AutoRun>(&toggle)] {
            if (t) t->ActiveRun();
        });
    }
}

}  // namespace playscene
