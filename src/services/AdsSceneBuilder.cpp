/*
 * Creates the advert objects first and wires them second. The local helpers build the countdown
 * and the status lines and record pointers in AdvertObjects; BuildAdvertObjects then passes those
 * to the timer, subscribes to its show and hide events and gives the status lines to a NimboGame
 * if it finds one. The backdrop, the steps and the continue button start inactive, and the event
 * handlers set here switch the backdrop and the button.
 */
#include "services/AdsSceneBuilder.h"

#include <string>

#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/TimerBeforeAdsNB.h"

namespace {

using engine::GameObject;
using engine::Scene;

constexpr int kAdsCanvasOrder = 50;  // above the HUD and its windows
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kCard{0.05f, 0.07f, 0.14f, 0.92f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.22f, 1.0f};
constexpr glm::vec4 kGreen{0.30f, 0.78f, 0.36f, 1.0f};
constexpr glm::vec4 kStatusColor{1.0f, 1.0f, 1.0f, 0.55f};

// Adds a child placed by one anchor point of its parent. An anchor of {0, 0} is the bottom-left
// corner, so positive offsets there move right and up.
GameObject& Element(Scene& scene, const char* name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 offset = {0.0f, 0.0f}) {
    GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<engine::RectTransform>().Anchor(anchor, size, offset);
    return go;
}

engine::Text& Caption(GameObject& go, std::string text, float size, glm::vec4 color = glm::vec4(1.0f)) {
    auto& label = go.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    return label;
}

// raycastTarget decides whether the box catches taps or lets them through to what lies under it.
engine::Image& Box(GameObject& go, glm::vec4 color, float cornerRadius, bool raycastTarget) {
    auto& image = go.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = raycastTarget;
    return image;
}

void BuildCountdown(Scene& scene, engine::Transform& root, const AdvertObjectsOptions& options, AdvertObjects& out) {
    GameObject& backdrop = scene.CreateObject("AdBackground", &root);
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    // Only a dimmer: the HUD under it stays usable while the continue card waits.
    out.backGround = &Box(backdrop, kDim, 0.0f, false);
    backdrop.SetActive(false);

    GameObject& panel = Element(scene, "SecondsPanel", root, {0.5f, 0.5f}, {520.0f, 420.0f});
    Box(panel, kCard, 36.0f, true);
    GameObject& title = Element(scene, "Title", panel.transform(), {0.5f, 1.0f}, {480.0f, 80.0f}, {0.0f, -60.0f});
    Caption(title, options.countdownTitle, 54.0f);
    // "Advert in 3… 2… 1…": the title says what comes, the big number when.
    static constexpr const char* kSteps[3] = {"3", "2", "1"};
    // Objects are named by the plain digit, while the text on screen adds an ellipsis.
    static constexpr const char* kShown[3] = {"3\u2026", "2\u2026", "1\u2026"};
    for (int i = 0; i < 3; ++i) {
        GameObject& step = Element(scene, kSteps[i], panel.transform(), {0.5f, 0.45f}, {440.0f, 220.0f});
        Caption(step, kShown[i], 200.0f, kGold);
        step.SetActive(false);
        // Index 0 holds "3" and index 2 holds "1"; the timer's list is filled in this same order.
        out.steps[i] = &step;
    }
    out.secondsPanel = &panel;

    // A child of the canvas root rather than of the panel, so hiding the panel does not hide the
    // button.
    GameObject& button = Element(scene, "ContinueButton", root, {0.5f, 0.5f}, {460.0f, 130.0f});
    Box(button, kGreen, 40.0f, true);
    out.continueButton = &button.AddComponent<engine::Button>();
    GameObject& label = Element(scene, "Label", button.transform(), {0.5f, 0.5f}, {440.0f, 110.0f});
    Caption(label, options.continueCaption, 60.0f);
    // Over the button, shown with it: the game waits for the player after the advert.
    if (!options.pausedCaption.empty()) {
        // As a child of the button it appears and disappears with it and needs no switching of its
        // own.
        GameObject& paused = Element(scene, "Paused", button.transform(), {0.5f, 1.0f}, {900.0f, 110.0f}, {0.0f, 140.0f});
        Box(paused, kCard, 30.0f, false);
        GameObject& text = Element(scene, "Text", paused.transform(), {0.5f, 0.5f}, {860.0f, 90.0f});
        Caption(text, options.pausedCaption, 52.0f);
    }
    button.SetActive(false);
}

void BuildStatusLines(Scene& scene, engine::Transform& root, AdvertObjects& out) {
    GameObject& inter = Element(scene, "InterstitialStatus", root, {0.0f, 0.0f}, {520.0f, 34.0f}, {14.0f, 52.0f});
    out.interstitialStatus = &Caption(inter, "", 26.0f, kStatusColor);
    out.interstitialStatus->align = engine::TextAlign::Left;
    GameObject& rewarded = Element(scene, "RewardedStatus", root, {0.0f, 0.0f}, {520.0f, 34.0f}, {14.0f, 16.0f});
    out.rewardedStatus = &Caption(rewarded, "", 26.0f, kStatusColor);
    out.rewardedStatus->align = engine::TextAlign::Left;
}

}  // namespace

// The result holds plain pointers. Both status pointers stay null when showStatusLines is false,
// so test them before use.
AdvertObjects BuildAdvertObjects(Scene& scene, const AdvertObjectsOptions& options) {
    AdvertObjects out;
    GameObject& canvasObject = scene.CreateObject("AdsCanvas");
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = kAdsCanvasOrder;
    out.canvas = &canvasObject;
    engine::Transform& root = canvasObject.transform();

    BuildCountdown(scene, root, options, out);
    if (options.showStatusLines) BuildStatusLines(scene, root, out);

    auto& timer = scene.CreateObject("TimerBeforeAds").AddComponent<TimerBeforeAdsNB>();
    timer.fullscreenAdInterval = options.fullscreenAdInterval;
    timer.secondsPanelObject.Reset(out.secondsPanel);
    for (GameObject* step : out.steps) timer.secondObjects.emplace_back(step);
    timer.continueButton.Reset(out.continueButton);
    timer.backGround.Reset(out.backGround);
    out.timer = &timer;

    GameObject* backdrop = &out.backGround->gameObject();
    GameObject* button = &out.continueButton->gameObject();
    // The handlers outlive this function, so they capture Refs by value and test them at each call
    // instead of keeping the raw pointers above.
    engine::Ref<GameObject> backdropRef(backdrop);
    engine::Ref<GameObject> buttonRef(button);
    // A new countdown first hides the continue button that an earlier round may have left showing.
    timer.onShowTimer.Subscribe([backdropRef, buttonRef] {
        if (buttonRef) buttonRef->SetActive(false);
        if (backdropRef) backdropRef->SetActive(true);
    });
    // After the advert the game waits, paused, for the player's Continue (which sets game time going
    // again): the card says so, and nothing happens behind it meanwhile.
    const bool pauses = !options.pausedCaption.empty();
    // pauses is settled at build time: with no paused caption the card still appears but game time
    // is left alone.
    timer.onHideTimer.Subscribe([backdropRef, buttonRef, pauses, t = engine::Ref<TimerBeforeAdsNB>(&timer)] {
        if (backdropRef) backdropRef->SetActive(true);
        if (buttonRef) buttonRef->SetActive(true);
        // Time stops only while the button exists, since the player's tap on it is what ends the
        // wait.
        if (pauses && t && buttonRef) t->scene().time.timeScale = 0.0f;
    });

    // With status lines turned off this resets both of the game's references to null.
    if (auto* game = scene.FindFirstObjectOfType<NimboGame>(true)) {
        game->interstitialStatus.Reset(out.interstitialStatus);
        game->rewardedStatus.Reset(out.rewardedStatus);
    }
    return out;
}
