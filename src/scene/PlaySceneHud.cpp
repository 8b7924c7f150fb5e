// The HUD (reference 1920×1080): damage and cup counters top-left with the per-punch gain beside them,
// the level bar top-centre, the sound switch top-right, the double-reward window in the middle, the
// touch-mode containers and a control hint at the bottom.
#include <string>

#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/EffectCupText.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "presentation/AudioManager.h"
#include "presentation/MobileInputManager.h"
#include "scene/PlaySceneParts.h"
#include "scene/components/LevelBarFill.h"
#include "scene/components/PlayLevelLabel.h"
#include "tutorial/Tutorial.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;

constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.14f, 0.62f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.22f, 1.0f};

// An icon and a number on a dark pill; returns the number.
engine::Text& Counter(Scene& scene, engine::Transform& root, const char* name, const char* sprite, glm::vec2 offset) {
    GameObject& pill = UiElement(scene, name, root, {0.0f, 1.0f}, {380.0f, 100.0f}, offset);
    Picture(pill, "", kPanel, 50.0f);
    GameObject& icon = UiElement(scene, "Icon", pill.transform(), {0.0f, 0.5f}, {84.0f, 84.0f}, {10.0f, 0.0f});
    Picture(icon, sprite);
    GameObject& value = UiElement(scene, "Value", pill.transform(), {1.0f, 0.5f}, {270.0f, 84.0f}, {-28.0f, 0.0f});
    return Label(value, "0", 56.0f, TextAlign::Right);
}

// The floating "+amount" that flies into a counter.
engine::Template GainPopupTemplate() {
    return [](Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& go = scene.CreateObject("EffectCupText", parent);
        go.AddComponent<engine::RectTransform>().Anchor({0.0f, 1.0f}, {300.0f, 80.0f}, {240.0f, -260.0f});
        GameObject& icon = UiElement(scene, "Icon", go.transform(), {0.0f, 0.5f}, {70.0f, 70.0f});
        auto& image = Picture(icon, "cup");
        GameObject& amount = UiElement(scene, "Amount", go.transform(), {1.0f, 0.5f}, {220.0f, 80.0f});
        auto& text = Label(amount, "+0", 52.0f, TextAlign::Left, {1.0f, 0.97f, 0.7f, 1.0f});
        auto& effect = go.AddComponent<EffectCupText>();
        effect.text.Reset(&text);
        effect.icon.Reset(&image);
        effect.sprites = {"cup", "damage"};
        return go;
    };
}

// The player level of the statistics, kept small: the level of play beside the cup counter is the one the
// player climbs.
void BuildLevelBar(Scene& scene, engine::Transform& root, PlayerStatisticsUi& stats) {
    GameObject& bar = UiElement(scene, "LevelBar", root, {0.5f, 1.0f}, {380.0f, 46.0f}, {30.0f, -34.0f});
    Picture(bar, "", kPanel, 23.0f);
    GameObject& fill = UiStretch(scene, "Fill", bar.transform(), 6.0f);
    auto& fillImage = Picture(fill, "", {0.35f, 0.85f, 0.35f, 1.0f}, 17.0f);
    fillImage.fillMethod = engine::FillMethod::Horizontal;
    fillImage.fillAmount = 0.0f;
    bar.AddComponent<LevelBarFill>().fill.Reset(&fillImage);
    GameObject& progress = UiStretch(scene, "Progress", bar.transform());
    stats.levelText.Reset(&Label(progress, "0/100", 30.0f));

    GameObject& badge = UiElement(scene, "LevelBadge", bar.transform(), {0.0f, 0.5f}, {80.0f, 80.0f}, {-50.0f, 0.0f});
    Picture(badge, "star", kGold);
    GameObject& number = UiStretch(scene, "Level", badge.transform());
    stats.currentLevelText.Reset(&Label(number, "1", 32.0f, TextAlign::Center, {0.25f, 0.12f, 0.0f, 1.0f}));
    number.GetComponent<engine::Text>()->outline = false;
}

// The level of play beside the cup counter: "Level N" over what the gate needs.
void BuildLevelOfPlay(Scene& scene, const ContentData& content, engine::Transform& root) {
    GameObject& pill = UiElement(scene, "LevelOfPlay", root, {0.0f, 1.0f}, {330.0f, 100.0f}, {420.0f, -136.0f});
    Picture(pill, "", kPanel, 30.0f);
    GameObject& level = UiElement(scene, "Level", pill.transform(), {0.0f, 1.0f}, {300.0f, 52.0f}, {20.0f, -4.0f});
    GameObject& gate = UiElement(scene, "GateNeed", pill.transform(), {0.0f, 0.0f}, {300.0f, 44.0f}, {20.0f, 6.0f});
    auto& label = pill.AddComponent<PlayLevelLabel>();
    label.levelText.Reset(&Label(level, "", 42.0f, TextAlign::Left, kGold));
    label.gateText.Reset(&Label(gate, "", 32.0f, TextAlign::Left, {1.0f, 1.0f, 1.0f, 1.0f}));
    label.levelFormat = Caption(content, "hud.level");
    label.needFormat = Caption(content, "hud.gateNeed");
    label.openCaption = Caption(content, "hud.gateOpen");
}

// The moments: "+cups" at a finish and "Level N!" on a new level, big in the middle, shown by GameFeel.
void BuildMoments(Scene& scene, const ContentData& content, engine::Transform& root, Hud& hud) {
    GameObject& burst = UiElement(scene, "FinishBurst", root, {0.5f, 0.5f}, {600.0f, 160.0f}, {0.0f, 110.0f});
    burst.AddComponent<engine::CanvasGroup>();
    GameObject& cup = UiElement(scene, "Cup", burst.transform(), {0.0f, 0.5f}, {150.0f, 150.0f}, {40.0f, 0.0f});
    Picture(cup, "cup");
    GameObject& amount = UiElement(scene, "Amount", burst.transform(), {1.0f, 0.5f}, {400.0f, 150.0f}, {-10.0f, 0.0f});
    hud.finishBurstText = &Label(amount, "+0", 110.0f, TextAlign::Left, kGold);
    hud.finishBurst = &burst;

    GameObject& banner = UiElement(scene, "LevelBanner", root, {0.5f, 0.5f}, {1100.0f, 220.0f}, {0.0f, 150.0f});
    banner.AddComponent<engine::CanvasGroup>();
    Picture(banner, "", {0.35f, 0.18f, 0.6f, 0.85f}, 60.0f);
    GameObject& text = UiStretch(scene, "Text", banner.transform());
    hud.levelBannerText = &Label(text, Caption(content, "hud.levelReached"), 130.0f, TextAlign::Center, kGold);
    hud.levelBanner = &banner;
}

// The tutorial's wall counter, under the cup counter: a brick and the walls broken so far. It belongs to
// the tutorial's wall step, which shows it; until then it stays hidden (the count itself keeps going, and
// may pass 12).
void BuildWallCounter(Scene& scene, engine::Transform& root) {
    GameObject& pill = UiElement(scene, "WallCounter", root, {0.0f, 1.0f}, {240.0f, 64.0f}, {28.0f, -248.0f});
    pill.SetActive(false);
    Picture(pill, "", kPanel, 32.0f);
    GameObject& brick = UiElement(scene, "Brick", pill.transform(), {0.0f, 0.5f}, {52.0f, 36.0f}, {16.0f, 0.0f});
    Picture(brick, "", {0.75f, 0.3f, 0.22f, 1.0f}, 6.0f);
    GameObject& count = UiElement(scene, "Count", pill.transform(), {1.0f, 0.5f}, {150.0f, 56.0f}, {-20.0f, 0.0f});
    engine::Text& wallText = Label(count, "0/12", 38.0f, TextAlign::Right, {1.0f, 0.95f, 0.8f, 1.0f});
    if (auto* tutorial = scene.FindFirstObjectOfType<Tutorial>(true)) {
        wallText.text = "0/" + std::to_string(Tutorial::wallGoal);
        tutorial->countWallText.Reset(&wallText);
    }
}

void BuildSoundSwitch(Scene& scene, engine::Transform& root) {
    GameObject& panel = UiElement(scene, "SoundPanel", root, {1.0f, 1.0f}, {112.0f, 112.0f}, {-28.0f, -24.0f});
    Picture(panel, "", kPanel, 56.0f);
    GameObject& switchObject = UiStretch(scene, "SoundButton", panel.transform(), 14.0f);
    auto& face = Picture(switchObject, "sound");
    face.raycastTarget = true;
    auto& button = switchObject.AddComponent<engine::Button>();
    // The first child is the off mark, shown while sound is off.
    GameObject& mark = UiStretch(scene, "OffMark", switchObject.transform(), 4.0f);
    Picture(mark, "close", {0.95f, 0.2f, 0.2f, 1.0f});
    mark.SetActive(false);
    if (auto* audio = scene.FindFirstObjectOfType<AudioManager>(true)) audio->offButton.Reset(&button);
}

void BuildDoubleReward(Scene& scene, const ContentData& content, engine::Transform& root, Hud& hud) {
    // The whole screen, dimmed, so a click beside the panel lands on the window, not the world; the
    // canvas group fades the dimmer and the panel together.
    GameObject& screen = UiStretch(scene, "DoubleRewardWindow", root);
    auto& group = screen.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    Picture(screen, "", {0.0f, 0.0f, 0.0f, 0.55f}, 0.0f).raycastTarget = true;
    GameObject& window = UiElement(scene, "Panel", screen.transform(), {0.5f, 0.5f}, {760.0f, 500.0f});
    auto& back = Picture(window, "", {0.1f, 0.12f, 0.25f, 0.94f}, 40.0f);
    back.raycastTarget = true;
    GameObject& title = UiElement(scene, "Title", window.transform(), {0.5f, 1.0f}, {700.0f, 90.0f}, {0.0f, -24.0f});
    Label(title, Caption(content, "hud.doubleReward.title"), 62.0f, TextAlign::Center, kGold);
    GameObject& icon = UiElement(scene, "Cup", window.transform(), {0.5f, 0.5f}, {140.0f, 140.0f}, {-130.0f, 60.0f});
    Picture(icon, "cup");
    GameObject& amount =
        UiElement(scene, "Amount", window.transform(), {0.5f, 0.5f}, {300.0f, 120.0f}, {100.0f, 60.0f});
    hud.doubleRewardAmount = &Label(amount, "+0", 86.0f, TextAlign::Left);

    engine::Button& watch = TextButton(scene, window.transform(), "WatchButton", {0.5f, 0.0f}, {440.0f, 120.0f},
                                       {0.0f, 120.0f}, {0.98f, 0.6f, 0.12f, 1.0f}, "x2", 60.0f);
    LeaveRoomForIcon(watch, 140.0f);
    GameObject& video = UiElement(scene, "Video", watch.transform(), {0.0f, 0.5f}, {90.0f, 90.0f}, {40.0f, 0.0f});
    Picture(video, "video");
    engine::Button& decline = TextButton(scene, window.transform(), "NoThanksButton", {0.5f, 0.0f}, {320.0f, 70.0f},
                                         {0.0f, 28.0f}, {0.3f, 0.32f, 0.4f, 1.0f},
                                         Caption(content, "hud.doubleReward.decline"), 38.0f);
    // Modal while it shows: Esc or B is the "No, thanks".
    screen.AddComponent<engine::ModalWindow>().closeAction = [button = &decline] { button->Click(); };
    hud.doubleReward = &screen;
    hud.doubleRewardButton = &watch.gameObject();
    hud.declineButton = &decline.gameObject();
}

// Touch mode's containers: the front-end paints the stick and buttons at these places.
void BuildTouchContainers(Scene& scene, engine::Transform& root) {
    GameObject& controls = UiElement(scene, "MobileInput", root, {0.0f, 0.0f}, {520.0f, 520.0f}, {20.0f, 20.0f});
    auto& controlsGroup = controls.AddComponent<engine::CanvasGroup>();
    GameObject& fire = UiElement(scene, "FireContainer", root, {1.0f, 0.0f}, {300.0f, 300.0f}, {-20.0f, 20.0f});
    auto& fireGroup = fire.AddComponent<engine::CanvasGroup>();
    for (engine::CanvasGroup* group : {&controlsGroup, &fireGroup}) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
    if (auto* input = scene.FindFirstObjectOfType<MobileInputManager>(true)) {
        input->mobileInputContainer.Reset(&controlsGroup);
        input->fireContainer.Reset(&fireGroup);
    }
}

}  // namespace

Hud BuildHud(Scene& scene, const ContentData& content, const PlaySceneOptions& options, const Avatar& avatar) {
    Hud hud;
    GameObject& canvasObject = scene.CreateObject("Hud");
    // The whole 1920×1080 layout fits any window, from 800×600 to a phone held upright.
    canvasObject.AddComponent<engine::Canvas>().expandToFit = true;
    engine::Transform& root = canvasObject.transform();
    hud.canvas = &canvasObject;

    auto& stats = canvasObject.AddComponent<PlayerStatisticsUi>();
    stats.damageText.Reset(&Counter(scene, root, "DamageCounter", "damage", {28.0f, -24.0f}));
    stats.cupText.Reset(&Counter(scene, root, "CupCounter", "cup", {28.0f, -136.0f}));
    GameObject& gain = UiElement(scene, "GainPerPunch", root, {0.0f, 1.0f}, {240.0f, 70.0f}, {420.0f, -39.0f});
    stats.damagePerSecText.Reset(&Label(gain, "+1", 46.0f, TextAlign::Left, {0.6f, 1.0f, 0.45f, 1.0f}));
    stats.effectCupText = GainPopupTemplate();
    if (avatar.levelUpEffect) stats.effectLevelUp.Reset(avatar.levelUpEffect->GetComponent<engine::ParticleEffect>());
    BuildLevelBar(scene, root, stats);
    BuildLevelOfPlay(scene, content, root);
    BuildWallCounter(scene, root);

    BuildSoundSwitch(scene, root);
    BuildTouchContainers(scene, root);

    // The keys, for a desktop player; while the touch controls show (HudShape hides it then, however they
    // were switched on) the on-screen controls speak for themselves. On a dark strip: white on the bright
    // grass would not read.
    GameObject& hint = UiElement(scene, "ControlsHint", root, {0.5f, 0.0f}, {1500.0f, 54.0f}, {0.0f, 110.0f});
    Picture(hint, "", {0.05f, 0.07f, 0.14f, 0.45f}, 27.0f);
    Label(hint, Caption(content, "hud.hint.keyboard"), 30.0f, TextAlign::Center, {1.0f, 1.0f, 1.0f, 0.95f});
    hint.SetActive(!content.tuning.input.touchMode && !options.touch);

    hud.extras = &UiStretch(scene, "Extras", root).transform();
    hud.menu = &UiElement(scene, "Menu", root, {1.0f, 1.0f}, {200.0f, 760.0f}, {-12.0f, -160.0f}).transform();
    BuildMoments(scene, content, root, hud);
    hud.windows = &UiStretch(scene, "Windows", root).transform();
    BuildDoubleReward(scene, content, *hud.windows, hud);
    return hud;
}

}  // namespace playscene
