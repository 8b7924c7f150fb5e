// The gift panel ("GiftsWindow") and the fortune wheel ("WheelWindow"), opened from the HUD's menu
// column. Both stay active while closed, hidden by their CanvasGroup, so the gift clocks and the
// free-spin clock on the Wheel button keep running.
#include <cmath>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/RectTransform.h"
#include "pets/SaveLoadPetManager.h"
#include "rewards/DailyButton.h"
#include "rewards/DailyManager.h"
#include "rewards/FortuneWheelManager.h"
#include "scene/PlaySceneRewards.h"
#include "scene/components/GiftMarker.h"
#include "scene/components/WheelPurse.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;

// Turns degrees into radians; the wheel's angles are kept in degrees until the sine and cosine
// need them.
constexpr float kPi = 3.14159265f;
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.22f, 1.0f};
constexpr glm::vec2 kGiftSize{380.0f, 270.0f};
// The sector labels and the pointer are placed from this size as well as the wheel itself, so
// changing it moves them together. The spin buttons and the clock on the right have fixed places
// of their own.
constexpr float kWheelSize = 620.0f;
// Shared by the swelling and the fading, so both end together when the star is destroyed.
constexpr float kBurstSeconds = 0.5f;

// Kind colours of the gift cards: damage, cups, pet.
const glm::vec4 kGiftColors[3] = {{0.85f, 0.33f, 0.25f, 1.0f}, {0.22f, 0.5f, 0.85f, 1.0f}, {0.6f, 0.35f, 0.85f, 1.0f}};
// Used in turn by sector index. With an odd number of sectors the last one gets a third colour in
// WheelShapes.
const glm::vec4 kSectorColors[2] = {{0.98f, 0.62f, 0.18f, 1.0f}, {0.25f, 0.62f, 0.95f, 1.0f}};

// The collection burst: a star that swells and fades, then goes.
engine::Template GiftBurst() {
    // A recipe, not an object: nothing is created until it is run with a scene and a parent, and
    // each run makes a separate star with its own tweens.
    return [](Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& go = scene.CreateObject("GiftBurst", parent);
        go.AddComponent<engine::RectTransform>().Stretch(-20.0f);
        auto& group = go.AddComponent<engine::CanvasGroup>();
        // The star lies over its parent while it fades, so it must not catch taps meant for what
        // is beneath.
        group.blocksRaycasts = false;
        Picture(go, "star", kGold);
        go.transform().localScale = glm::vec3(0.6f);
        scene.Tweens().ScaleTo(go.transform(), 1.6f, kBurstSeconds);
        // The tween's end comes half a second later and the star may be gone by then, with its
        // parent for example. The Ref is tested before use, where a plain reference would dangle.
        engine::Ref<GameObject> self(&go);
        scene.Tweens().FadeTo(group, 0.0f, kBurstSeconds).OnComplete([self] {
            if (self) self->scene().Destroy(*self);
        });
        return go;
    };
}

// A copy of catalogue entry `position` (the content loader has checked the position).
PetData CataloguePet(Scene& scene, int position) {
    // The search includes inactive objects. The pet manager and its catalogue must be in place
    // before the gift and wheel windows are built, because the pet is copied during building;
    // otherwise the card or sector gets an empty PetData.
    const SaveLoadPetManager* pets = scene.FindFirstObjectOfType<SaveLoadPetManager>(true);
    if (!pets || position < 0 || static_cast<size_t>(position) >= pets->dataButtonInfo.size()) return PetData{};
    const PetRecord& entry = pets->dataButtonInfo[static_cast<size_t>(position)];
    // An entry can be null inside the valid range as well; that also gives an empty PetData.
    return entry ? *entry : PetData{};
}

// Builds one card and hands its parts to a DailyButton, which holds the gift's state. The amount
// and clock texts start empty. The index is not checked here: the caller keeps it below the number
// of gifts.
void BuildGift(Scene& scene, const ContentData& content, engine::Transform& grid, size_t i) {
    const RewardDef& gift = content.rewards.gifts.gifts[i];
    // Three cards to a row, centred on the grid's top middle. Card i = 5 gives column 1 and row 1,
    // so its offset is x = 410 (380 + 30) and y = -300 (270 + 30).
    const float column = static_cast<float>(i % 3) - 1.0f;
    const float row = static_cast<float>(i / 3);
    GameObject& card = UiElement(scene, "Gift" + std::to_string(i + 1), grid, {0.5f, 1.0f}, kGiftSize,
                                 {column * (kGiftSize.x + 30.0f), -row * (kGiftSize.y + 30.0f)});
    // The picture is plain white, and the colours for the three kinds go to the DailyButton below.
    // It has to be a raycast target for the card's Button to receive taps.
    Picture(card, "", glm::vec4(1.0f), 28.0f).raycastTarget = true;
    auto& click = card.AddComponent<engine::Button>();

    // This pill and the tick made below share the bottom of the card, with the clock just above
    // them at 86. The tick starts hidden, the pill does not.
    GameObject& highlight = UiElement(scene, "Ready", card.transform(), {0.5f, 0.0f}, {260.0f, 64.0f}, {0.0f, 16.0f});
    Picture(highlight, "", kGold, 32.0f);
    GameObject& readyText = UiStretch(scene, "Caption", highlight.transform());
    Label(readyText, Caption(content, "gift.ready"), 36.0f, TextAlign::Center, {0.3f, 0.15f, 0.0f, 1.0f}).outline = false;

    GameObject& iconObject = UiElement(scene, "Icon", card.transform(), {0.5f, 1.0f}, {100.0f, 100.0f}, {-60.0f, -20.0f});
    auto& icon = Picture(iconObject, "gift");
    GameObject& amountObject =
        UiElement(scene, "Amount", card.transform(), {0.5f, 1.0f}, {170.0f, 80.0f}, {85.0f, -30.0f});
    auto& amount = Label(amountObject, "", 46.0f, TextAlign::Left);
    GameObject& clockObject = UiElement(scene, "Clock", card.transform(), {0.5f, 0.0f}, {300.0f, 56.0f}, {0.0f, 86.0f});
    auto& clock = Label(clockObject, "", 44.0f);
    GameObject& arrow = UiElement(scene, "Collected", card.transform(), {0.5f, 0.0f}, {80.0f, 80.0f}, {0.0f, 8.0f});
    Picture(arrow, "check", {0.45f, 1.0f, 0.45f, 1.0f});
    arrow.SetActive(false);

    auto& button = card.AddComponent<DailyButton>();
    // A plain cast, so the kind numbers in the content must follow the order of the enum. The same
    // numbers index the card colours, and 2 stands for a pet here and in the wheel.
    button.dailyTypeButton = static_cast<DailyButton::DailyTypeButton>(gift.kind);
    button.currentButton.Reset(&click);
    button.timerText.Reset(&clock);
    button.count = gift.amount;
    // The pet position is read for kind 2 alone; for other kinds it has no effect and petData
    // keeps its default.
    if (gift.kind == 2) button.petData = CataloguePet(scene, gift.pet);
    button.icon.Reset(&icon);
    button.addBonusCountText.Reset(&amount);
    button.effect = GiftBurst();
    button.buttonObj.Reset(&highlight);
    button.arrow.Reset(&arrow);
    for (size_t k = 0; k < 3; ++k) button.color32[k] = kGiftColors[k];
}

// Hangs a hidden red dot on the corner of a menu button and returns it through `marker`, which is
// set on every call. The dot belongs to the button, outside the window, so it can show while the
// window is closed.
void AddMenuMarker(Scene& scene, engine::Button& menuButton, GameObject** marker) {
    GameObject& dot = UiElement(scene, "NewGift", menuButton.transform(), {1.0f, 1.0f}, {46.0f, 46.0f}, {6.0f, 6.0f});
    Picture(dot, "", {0.95f, 0.2f, 0.2f, 1.0f}, 23.0f);
    GameObject& mark = UiStretch(scene, "Mark", dot.transform());
    Label(mark, "!", 34.0f);
    dot.SetActive(false);
    *marker = &dot;
}

// Where sector i of n sits on the unrotated wheel, in degrees counter-clockwise from 3 o'clock: a turn
// of SectorAngle(i) brings its middle under the pointer at 12 o'clock.
float SectorCentreDegrees(size_t i, size_t n) {
    // The centre and the turn add up to 90 by construction. If SectorAngle gives 90 for a sector,
    // its centre is at 0, at 3 o'clock, and a quarter turn counter-clockwise takes it to the top.
    return 90.0f - static_cast<float>(FortuneWheelManager::SectorAngle(i, n));
}

// Gives a point in the unit square of the picture, around its middle. At 90 degrees and radius
// 0.48 it is (0.5, 0.02), close to the top edge.
glm::vec2 OnCircle(float degrees, float radius) {
    const float a = degrees * kPi / 180.0f;
    return {0.5f + radius * std::cos(a), 0.5f - radius * std::sin(a)};  // shape space: y down
}

// Puts a sector's icon and value on the wheel. The holder is a child of the circle, so it turns
// with it. For a pet the icon comes from `sector.Pet`, which must therefore be filled before the
// call.
void BuildSectorLabel(Scene& scene, engine::Transform& circle, const RewardDef& reward, size_t i, size_t n,
                      FortuneWheelSector& sector) {
    const float a = SectorCentreDegrees(i, n) * kPi / 180.0f;
    // Here y runs upwards, so the sine is added, unlike in OnCircle. The distance is 620 * 0.33,
    // about 205 of the wheel's 310 radius, which puts the label over the wide part of its wedge.
    const glm::vec2 at = glm::vec2(std::cos(a), std::sin(a)) * (kWheelSize * 0.33f);
    GameObject& holder = UiElement(scene, "Sector" + std::to_string(i + 1), circle, {0.5f, 0.5f}, {150.0f, 110.0f}, at);
    GameObject& iconObject = UiElement(scene, "Icon", holder.transform(), {0.5f, 1.0f}, {56.0f, 56.0f});
    auto& icon = Picture(iconObject, reward.kind == 0 ? "damage" : reward.kind == 1 ? "cup" : "");
    // The pet's model icon is preferred, with the icon stored in the pet's own data as the
    // fallback when it has no model.
    if (reward.kind == 2) icon.shapes = sector.Pet.model ? sector.Pet.model->icon : sector.Pet.icon;
    GameObject& value = UiElement(scene, "Value", holder.transform(), {0.5f, 0.0f}, {150.0f, 50.0f});
    auto& text = Label(value, "", 36.0f);
    // A pet has no amount to show, so its sector is left without a value text and the label stays
    // empty.
    if (reward.kind != 2) sector.ValueTextObject.Reset(&text);
}

}  // namespace

// Call it once per window, right after BuildWindow: it adds the CanvasGroup and takes over the
// window's closeAction, replacing one set earlier. Only the closed look is set here; showing the
// window again is left to its opening.
void KeepRunningWhileClosed(const Window& window) {
    auto& group = window.root->AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    window.modal->closeAction = [g = engine::Ref<engine::CanvasGroup>(&group)] {
        if (!g) return;
        g->alpha = 0.0f;
        g->blocksRaycasts = false;
    };
    // Comes after the group has been made transparent and deaf to taps, so the window is active
    // without being seen or catching input.
    window.root->SetActive(true);
}

// Shapes are listed from back to front: the dark disc, the wedges with their dividing lines, the
// rim, then the hub. Keep that order, or the disc would cover the sectors.
std::shared_ptr<const engine::IconShapes> WheelShapes(size_t sectors) {
    auto shapes = std::make_shared<engine::IconShapes>();
    const float radius = 0.48f;
    shapes->push_back({engine::IconShape::Kind::Circle, {0.1f, 0.1f, 0.18f, 1.0f}, {0.5f, 0.5f}, {}, {}, 0.5f});
    // With no sectors the wheel is drawn as one, which keeps both divisions below away from zero.
    const size_t n = std::max<size_t>(sectors, 1);
    const float width = 360.0f / static_cast<float>(n);
    // Each sector is a fan of thin triangles that approximates an arc. Eight sectors get 48 / 8 =
    // 6 triangles of 7.5 degrees each; from 25 sectors up the division gives 1 or 0, and the
    // minimum of 2 applies.
    const int steps = std::max(2, static_cast<int>(48 / n));
    for (size_t i = 0; i < n; ++i) {
        const float from = SectorCentreDegrees(i, n) - width * 0.5f;
        glm::vec4 color = kSectorColors[i % 2];
        // With five sectors, numbers 0 and 4 touch and would both take the first colour, so number
        // 4 gets the third one. A single sector takes it too.
        if (n % 2 == 1 && i == n - 1) color = {0.55f, 0.85f, 0.35f, 1.0f};  // no two neighbours alike
        for (int k = 0; k < steps; ++k) {
            const float a0 = from + width * static_cast<float>(k) / static_cast<float>(steps);
            // The end of one triangle is computed exactly as the start of the next, so
            // neighbouring triangles share their corner and leave no gap.
            const float a1 = from + width * static_cast<float>(k + 1) / static_cast<float>(steps);
            engine::IconShape wedge;
            wedge.kind = engine::IconShape::Kind::Triangle;
            wedge.color = color;
            wedge.a = {0.5f, 0.5f};
            wedge.b = OnCircle(a0, radius);
            wedge.c = OnCircle(a1, radius);
            shapes->push_back(wedge);
        }
        // One line per sector, on its `from` side, is enough: that side is also the border with
        // the neighbour.
        engine::IconShape edge;
        edge.kind = engine::IconShape::Kind::Line;
        edge.color = {1.0f, 1.0f, 1.0f, 0.9f};
        edge.a = {0.5f, 0.5f};
        edge.b = OnCircle(from, radius);
        edge.w = 0.008f;
        shapes->push_back(edge);
    }
    engine::IconShape rim;
    rim.kind = engine::IconShape::Kind::Ring;
    rim.color = kGold;
    rim.a = {0.5f, 0.5f};
    rim.r = radius;
    rim.w = 0.03f;
    shapes->push_back(rim);
    // The hub covers the centre, where all the wedges and lines meet.
    shapes->push_back({engine::IconShape::Kind::Circle, kGold, {0.5f, 0.5f}, {}, {}, 0.07f});
    return shapes;
}

// Builds the window with its cards, then the menu button with its dot, and last the DailyManager
// that ties them together. The cards must be children of the window's root, because the manager's
// buttons are looked up among its children.
void BuildGiftsWindow(Scene& scene, const ContentData& content, Hud& hud) {
    Window window = BuildWindow(scene, hud, "GiftsWindow", Caption(content, "gift.title"), "gift", {1300.0f, 800.0f});
    KeepRunningWhileClosed(window);
    GameObject& grid = UiStretch(scene, "Grid", *window.body);
    for (size_t i = 0; i < content.rewards.gifts.gifts.size(); ++i) BuildGift(scene, content, grid.transform(), i);

    engine::Button& menuButton = HudMenuButton(scene, hud, "GiftsButton", "gift", Caption(content, "gift.button"));
    GameObject* marker = nullptr;
    AddMenuMarker(scene, menuButton, &marker);
    auto& manager = window.root->AddComponent<DailyManager>();
    // These are the starting values from the content. After a reload in place, RestoreBeforeStart
    // writes the carried timers over them.
    manager.countTimerInSeconds = content.rewards.gifts.countTimerInSeconds;
    manager.objNew.Reset(marker);
    // The dot is given both to the manager and to this component on the menu button, so two
    // components hold the same object.
    auto& shown = menuButton.gameObject().AddComponent<GiftMarker>();
    shown.gifts.Reset(&manager);
    shown.marker.Reset(marker);
    menuButton.onClick.Subscribe([m = engine::Ref<engine::ModalWindow>(window.modal)] {
        if (m) m->Open();
    });
}

// Builds the wheel window around one FortuneWheelManager: its settings, the sectors and circle,
// the spin buttons, and two clocks, one in the window and one on the menu button. The paid button
// and the purse exist only when paid turns are enabled.
void BuildWheelWindow(Scene& scene, const ContentData& content, Hud& hud) {
    const WheelDef& def = content.rewards.wheel;
    Window window =
        BuildWindow(scene, hud, "WheelWindow", Caption(content, "wheel.title"), "star", {1300.0f, 820.0f});
    KeepRunningWhileClosed(window);
    auto& wheel = window.root->AddComponent<FortuneWheelManager>();
    wheel.TurnCost = def.turnCost;
    // The wait is split into whole hours and the remaining minutes: 150 becomes 2 hours, 30
    // minutes and 0 seconds.
    wheel.TimerMaxHours = def.waitMinutes / 60;
    wheel.TimerMaxMinutes = def.waitMinutes % 60;
    wheel.TimerMaxSeconds = 0;
    wheel.IsPaidTurnEnabled = def.paidTurns;
    wheel.IsFreeTurnEnabled = def.freeTurns;

    // The wheel on the left, its pointer above it.
    GameObject& circle = UiElement(scene, "Circle", *window.body, {0.0f, 0.5f}, {kWheelSize, kWheelSize}, {20.0f, 0.0f});
    Picture(circle, "").shapes = WheelShapes(def.sectors.size());
    wheel.Circle.Reset(&circle);
    // Sized once before the loop, because `sector` is a reference into this vector and growing it
    // inside the loop could leave that reference dangling.
    wheel.Sectors.resize(def.sectors.size());
    engine::Ref<FortuneWheelManager> wheelRef(&wheel);
    for (size_t i = 0; i < def.sectors.size(); ++i) {
        FortuneWheelSector& sector = wheel.Sectors[i];
        sector.TypeButton = static_cast<DailyButton::DailyTypeButton>(def.sectors[i].reward.kind);
        sector.RewardValue = def.sectors[i].reward.amount;
        sector.Probability = def.sectors[i].probability;
        if (def.sectors[i].reward.kind == 2) sector.Pet = CataloguePet(scene, def.sectors[i].reward.pet);
        // The callback is the same for every sector and carries no index, so the wheel has to know
        // from its own state which prize was won.
        sector.RewardCallback.Subscribe([wheelRef] {
            if (wheelRef) wheelRef->RewardCoins();
        });
        // Must follow the lines that fill the sector's pet, because the label takes its icon from
        // there.
        BuildSectorLabel(scene, circle.transform(), def.sectors[i].reward, i, def.sectors.size(), sector);
    }
    // A child of the window's body rather than of the circle, so it stays still while the wheel
    // turns. Its left edge is at 20 + 310 - 45 = 285, which puts its middle at 330, the wheel's
    // centre line. The triangle's tip points down over the rim.
    GameObject& pointer = UiElement(scene, "Pointer", *window.body, {0.0f, 0.5f}, {90.0f, 90.0f},
                                    {20.0f + kWheelSize * 0.5f - 45.0f, kWheelSize * 0.5f + 10.0f});
    auto arrow = std::make_shared<engine::IconShapes>();
    arrow->push_back({engine::IconShape::Kind::Triangle, {0.95f, 0.2f, 0.2f, 1.0f}, {0.15f, 0.1f}, {0.85f, 0.1f},
                      {0.5f, 0.9f}});
    Picture(pointer, "").shapes = arrow;

    // The paid spin, under the free one (which the wheel shows only while a free spin is ready), the purse
    // beside it, the free badge, and the free-spin clock on the right.
    if (def.paidTurns) {
        // Same size and place as the free button made further down. The free one is created later
        // and so lies on top, covering this one while it is shown.
        GameObject& paid =
            UiElement(scene, "PaidSpinButton", *window.body, {1.0f, 0.5f}, {420.0f, 150.0f}, {-60.0f, 60.0f});
        Picture(paid, "", {0.3f, 0.55f, 0.95f, 1.0f}, 75.0f).raycastTarget = true;
        auto& paidButton = paid.AddComponent<engine::Button>();
        GameObject& paidText = UiElement(scene, "Caption", paid.transform(), {0.0f, 0.5f}, {200.0f, 100.0f}, {30.0f, 0.0f});
        Label(paidText, Caption(content, "wheel.spin"), 52.0f);
        GameObject& coin = UiElement(scene, "Coin", paid.transform(), {1.0f, 0.5f}, {56.0f, 56.0f}, {-120.0f, 0.0f});
        Picture(coin, "coin");
        GameObject& cost = UiElement(scene, "Cost", paid.transform(), {1.0f, 0.5f}, {100.0f, 80.0f}, {-12.0f, 0.0f});
        // Written once from the content. A later change of the wheel's TurnCost would not change
        // this text.
        Label(cost, std::to_string(def.turnCost), 44.0f, TextAlign::Left);
        // Both spin buttons make this same call, which does not say whether the turn is free or
        // paid; that choice is left to the wheel.
        paidButton.onClick.Subscribe([wheelRef] {
            if (wheelRef) wheelRef->TurnWheelButtonClick();
        });
        GameObject& purse = UiElement(scene, "Purse", *window.body, {1.0f, 0.5f}, {420.0f, 70.0f}, {-60.0f, 190.0f});
        Picture(purse, "", {0.05f, 0.07f, 0.14f, 0.7f}, 35.0f);
        GameObject& purseCoin = UiElement(scene, "Coin", purse.transform(), {0.0f, 0.5f}, {54.0f, 54.0f}, {16.0f, 0.0f});
        Picture(purseCoin, "coin");
        GameObject& purseCaption =
            UiElement(scene, "Caption", purse.transform(), {0.0f, 0.5f}, {220.0f, 60.0f}, {84.0f, 0.0f});
        Label(purseCaption, Caption(content, "wheel.coins"), 36.0f, TextAlign::Left);
        GameObject& purseValue =
            UiElement(scene, "Value", purse.transform(), {1.0f, 0.5f}, {140.0f, 60.0f}, {-20.0f, 0.0f});
        auto& purseLook = window.root->AddComponent<WheelPurse>();
        purseLook.wheel = wheelRef;
        purseLook.coinsText.Reset(&Label(purseValue, "", 40.0f, TextAlign::Right, kGold));
        purseLook.paidButton.Reset(&paidButton);
    }
    GameObject& spin = UiElement(scene, "SpinButton", *window.body, {1.0f, 0.5f}, {420.0f, 150.0f}, {-60.0f, 60.0f});
    Picture(spin, "", glm::vec4(1.0f), 75.0f).raycastTarget = true;
    auto& spinButton = spin.AddComponent<engine::Button>();
    // Inset by 8 on each side, so the white picture beneath shows as a border. The corner radius
    // shrinks by the same 8, from 75 to 67, to keep the border even.
    GameObject& spinFace = UiStretch(scene, "Face", spin.transform(), 8.0f);
    Picture(spinFace, "", {0.98f, 0.55f, 0.12f, 1.0f}, 67.0f);
    GameObject& spinText = UiStretch(scene, "Caption", spin.transform());
    Label(spinText, Caption(content, "wheel.spin"), 64.0f);
    spinButton.onClick.Subscribe([wheelRef] {
        if (wheelRef) wheelRef->TurnWheelButtonClick();
    });
    // The wheel is given just the free button to control; the paid one goes to WheelPurse instead.
    wheel.FreeTurnButton.Reset(&spinButton);
    GameObject& freeBadge = UiElement(scene, "Free", spin.transform(), {1.0f, 1.0f}, {240.0f, 56.0f}, {40.0f, 24.0f});
    Picture(freeBadge, "", {0.2f, 0.75f, 0.3f, 1.0f}, 28.0f);
    GameObject& freeText = UiStretch(scene, "Caption", freeBadge.transform());
    Label(freeText, Caption(content, "boost.free"), 32.0f);
    freeBadge.SetActive(false);
    wheel.FortuneActiveImage.Reset(&freeBadge);

    GameObject& clockFrame =
        UiElement(scene, "NextFreeTurn", *window.body, {1.0f, 0.5f}, {420.0f, 170.0f}, {-60.0f, -150.0f});
    Picture(clockFrame, "", {0.05f, 0.07f, 0.14f, 0.7f}, 30.0f);
    GameObject& clockCaption =
        UiElement(scene, "Caption", clockFrame.transform(), {0.5f, 1.0f}, {400.0f, 60.0f}, {0.0f, -14.0f});
    Label(clockCaption, Caption(content, "wheel.nextFree"), 36.0f);
    GameObject& clockText = UiElement(scene, "Clock", clockFrame.transform(), {0.5f, 0.0f}, {400.0f, 80.0f}, {0.0f, 14.0f});
    wheel.NextFreeTurnTimerText.Reset(&Label(clockText, "", 60.0f, TextAlign::Center, kGold));
    // The whole frame is handed over, not just the digits, so the caption and background are shown
    // or hidden with the clock.
    wheel.NextTurnTimerWrapper.Reset(&clockFrame);

    engine::Button& menuButton = HudMenuButton(scene, hud, "WheelButton", "", Caption(content, "wheel.button"));
    // Relies on the icon being the first child that HudMenuButton makes. If that order changes,
    // the picture is skipped or lands on another image without an error. The sector count is the
    // same as in the window, so the small wheel matches the large one.
    if (engine::Transform* icon = menuButton.transform().GetChild(0))
        if (auto* image = icon->gameObject().GetComponent<engine::Image>()) image->shapes = WheelShapes(def.sectors.size());
    GameObject& buttonClock =
        UiElement(scene, "Clock", menuButton.transform(), {0.5f, 0.0f}, {130.0f, 40.0f}, {0.0f, 14.0f});
    Picture(buttonClock, "", {0.05f, 0.07f, 0.14f, 0.85f}, 20.0f);
    // Text and its pill on one object: the wheel hides the clock's object once a free spin is ready.
    wheel.NextFreeTurnTimerTextButton.Reset(&Label(buttonClock, "", 30.0f));
    menuButton.onClick.Subscribe([m = engine::Ref<engine::ModalWindow>(window.modal)] {
        if (m) m->Open();
    });
}

}  // namespace playscene
