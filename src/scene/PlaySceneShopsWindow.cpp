// The Shop button and its window: three tabs (Gloves, Trails, Skins), each a grid of buttons in the
// three states (locked with its price, owned with the equip caption, equipped with its mark); and the
// glove and trail reward containers over the play screen.
#include <array>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalWindow.h"
#include "scene/PlaySceneParts.h"
#include "scene/components/PriceMark.h"
#include "shops/ButtonSkin.h"
#include "shops/ButtonTrail.h"
#include "shops/ButtonWeaponShop.h"
#include "shops/ShopSkinManager.h"
#include "shops/ShopTrailManager.h"
#include "shops/ShopWeaponManager.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;

constexpr glm::vec2 kWindowSize{1500.0f, 900.0f};
// Five columns take 5 * 270 + 4 * 22 = 1438 units, which fits the 1460 wide page; three rows take
// 3 * 200 + 2 * 20 = 640, its full height. Check both sums when changing the cell, the gap or the
// column count.
constexpr glm::vec2 kCell{270.0f, 200.0f};
constexpr glm::vec2 kCellGap{22.0f, 20.0f};
constexpr int kColumns = 5;
constexpr float kTabsHeight = 90.0f;
constexpr glm::vec4 kCellColor{0.17f, 0.2f, 0.38f, 1.0f};
constexpr glm::vec4 kTabOn{1.0f, 0.72f, 0.18f, 1.0f};
constexpr glm::vec4 kTabOff{0.25f, 0.3f, 0.55f, 1.0f};
constexpr glm::vec4 kVideoGreen{0.2f, 0.72f, 0.3f, 1.0f};
// Locked, (unused), owned: the buy button's colours.
constexpr std::array<glm::vec4, 3> kButtonColors = {glm::vec4(0.85f, 0.3f, 0.25f, 1.0f), glm::vec4(1.0f),
                                                    glm::vec4(0.2f, 0.55f, 0.95f, 1.0f)};

enum class ShopKind { Gloves, Trails, Skins };

struct CellTexts {
    std::string equipped;  // the equipped caption until the first equip sets the shop's own
    std::string video;
};

// The widgets every shop button has, wired into its component.
template <class ButtonType>
ButtonType& CellWidgets(Scene& scene, GameObject& cell, const CellTexts& texts, const char* currency,
                        bool withPercent) {
    auto& button = cell.AddComponent<ButtonType>();
    button.colorsButton = kButtonColors;

    GameObject& buy = UiElement(scene, "Buy", cell.transform(), {0.5f, 0.0f}, {240.0f, 62.0f}, {0.0f, 10.0f});
    Picture(buy, "", kButtonColors[0], 31.0f).raycastTarget = true;
    button.currentButton.Reset(&buy.AddComponent<engine::Button>());
    GameObject& price = UiStretch(scene, "Price", buy.transform());
    button.priceText.Reset(&Label(price, "", 26.0f, TextAlign::Center));
    GameObject& coin = UiElement(scene, "Currency", price.transform(), {0.0f, 0.5f}, {38.0f, 38.0f}, {10.0f, 0.0f});
    Picture(coin, currency);
    GameObject& lock = UiElement(scene, "Lock", price.transform(), {1.0f, 0.5f}, {30.0f, 30.0f}, {-12.0f, 0.0f});
    Picture(lock, "lock");
    auto& priceMark = cell.AddComponent<PriceMark>();
    priceMark.lock.Reset(&lock);
    priceMark.price.Reset(button.priceText.Get());
    // The string_view makes this compare characters; two const char pointers would compare
    // addresses. Trail cells pass "cup" and get true, glove and skin cells pass "damage" and get
    // false.
    priceMark.paidWithCups = std::string_view(currency) == "cup";
    // The price is read at each call, so one set after the cell is built is still picked up. The
    // Ref is tested first, and a button that is gone counts as a price of 0.
    priceMark.cost = [b = engine::Ref<ButtonType>(&button)] { return b ? b->price : AlphabeticNotation(0.0); };

    // Takes the same rectangle as Buy, 240 by 62 at the bottom centre, and the Video button of a
    // skin cell uses it too. They are alternatives: two active together would overlap.
    GameObject& equip = UiElement(scene, "Equip", cell.transform(), {0.5f, 0.0f}, {240.0f, 62.0f}, {0.0f, 10.0f});
    button.equipText.Reset(&Label(equip, texts.equipped, 28.0f));

    GameObject& mark = UiElement(scene, "Equipped", cell.transform(), {0.0f, 1.0f}, {56.0f, 56.0f}, {8.0f, -8.0f});
    Picture(mark, "check", {0.4f, 1.0f, 0.45f, 1.0f});
    button.arrowOpen.Reset(&mark);

    GameObject& percent = UiElement(scene, "Percent", cell.transform(), {1.0f, 1.0f}, {110.0f, 40.0f}, {-10.0f, -10.0f});
    button.percentText.Reset(&Label(percent, "", 26.0f, TextAlign::Right, {0.7f, 1.0f, 0.7f, 1.0f}));
    percent.SetActive(withPercent);
    return button;
}

// One grid cell under `grid`, placed by how many cells the grid holds already.
GameObject& Cell(Scene& scene, engine::Transform* grid) {
    // Has to be counted before UiElement adds the new cell, or each cell would land one slot late.
    // Index 7 gives column 7 % 5 = 2 and row 7 / 5 = 1, so the offset is 2 * 292 = 584 to the
    // right and 220 down. Other children placed under the grid take up slots too.
    const size_t index = grid ? grid->ChildCount() : 0;
    const glm::vec2 offset{static_cast<float>(index % kColumns) * (kCell.x + kCellGap.x),
                           -static_cast<float>(index / kColumns) * (kCell.y + kCellGap.y)};
    GameObject& cell = UiElement(scene, "ShopItem", *grid, {0.0f, 1.0f}, kCell, offset);
    Picture(cell, "", kCellColor, 18.0f);
    return cell;
}

// Builds nothing yet: it returns a function that makes one cell per call, under the grid it is
// given. The kind and texts are captured by value because the shops keep the function after
// BuildShopWindow has returned.
engine::Template ButtonTemplate(ShopKind kind, CellTexts texts) {
    return [kind, texts](Scene& scene, engine::Transform* grid) -> GameObject& {
        GameObject& cell = Cell(scene, grid);
        GameObject& picture =
            UiElement(scene, "Picture", cell.transform(), {0.5f, 1.0f}, {112.0f, 112.0f}, {0.0f, -8.0f});
        if (kind == ShopKind::Gloves) {
            CellWidgets<ButtonWeaponShop>(scene, cell, texts, "damage", true).icon.Reset(&Picture(picture, ""));
        } else if (kind == ShopKind::Trails) {
            auto& button = CellWidgets<ButtonTrail>(scene, cell, texts, "cup", true);
            button.trailImage.Reset(&Picture(picture, "trail"));
        } else {
            auto& button = CellWidgets<ButtonSkin>(scene, cell, texts, "damage", false);
            button.skinImage.Reset(&Picture(picture, ""));
            engine::Button& video = TextButton(scene, cell.transform(), "Video", {0.5f, 0.0f}, {240.0f, 62.0f},
                                               {0.0f, 10.0f}, kVideoGreen, texts.video, 28.0f);
            // The badge starts 12 units from the left edge and is 48 wide, so it ends at 60,
            // inside the 66 passed here. Change the two together.
            LeaveRoomForIcon(video, 66.0f);
            GameObject& badge = UiElement(scene, "Badge", video.transform(), {0.0f, 0.5f}, {48.0f, 48.0f}, {12.0f, 0.0f});
            Picture(badge, "video");
            video.gameObject().SetActive(false);
            button.rewardButton.Reset(&video);
        }
        return cell;
    };
}

// The two lists run in parallel: entry i of both belongs to tab i, so they must be filled
// together. The pages lie on the same spot and Show leaves one active; an index past the end would
// hide them all.
struct Tabs {
    std::vector<GameObject*> pages;
    std::vector<engine::Image*> faces;
    void Show(size_t index) const {
        for (size_t i = 0; i < pages.size(); ++i) {
            pages[i]->SetActive(i == index);
            faces[i]->color = i == index ? kTabOn : kTabOff;
        }
    }
};

// The glove or trail offer over the play screen: a picture, "100% >> 125%" and a pulsing video button.
struct RewardContainer {
    engine::CanvasGroup* group = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* percent = nullptr;
    engine::Button* button = nullptr;
};

RewardContainer BuildRewardContainer(Scene& scene, const ContentData& content, Hud& hud, const char* name,
                                     const char* titleKey, float y, const char* sprite) {
    RewardContainer out;
    GameObject& root = UiElement(scene, name, *hud.extras, {0.0f, 0.5f}, {330.0f, 250.0f}, {24.0f, y});
    Picture(root, "", {0.08f, 0.1f, 0.22f, 0.85f}, 24.0f).raycastTarget = true;
    out.group = &root.AddComponent<engine::CanvasGroup>();
    out.group->alpha = 0.0f;
    // The panel picture above is a raycast target, so with alpha 0 alone the unseen offer could
    // still catch clicks on the left of the play screen. Showing the offer means raising alpha and
    // setting this back to true.
    out.group->blocksRaycasts = false;
    GameObject& title = UiElement(scene, "Title", root.transform(), {0.5f, 1.0f}, {310.0f, 40.0f}, {0.0f, -8.0f});
    Label(title, Caption(content, titleKey), 28.0f, TextAlign::Center, {1.0f, 0.86f, 0.3f, 1.0f});
    GameObject& picture = UiElement(scene, "Picture", root.transform(), {0.0f, 0.5f}, {110.0f, 110.0f}, {14.0f, 10.0f});
    out.picture = &Picture(picture, sprite);
    GameObject& percent = UiElement(scene, "Percent", root.transform(), {1.0f, 0.5f}, {190.0f, 50.0f}, {-10.0f, 10.0f});
    out.percent = &Label(percent, "", 30.0f, TextAlign::Center);
    out.button = &TextButton(scene, root.transform(), "Watch", {0.5f, 0.0f}, {230.0f, 62.0f}, {0.0f, 12.0f},
                             kVideoGreen, Caption(content, "shop.video"), 28.0f);
    LeaveRoomForIcon(*out.button, 66.0f);
    GameObject& badge = UiElement(scene, "Badge", out.button->transform(), {0.0f, 0.5f}, {48.0f, 48.0f}, {12.0f, 0.0f});
    Picture(badge, "video");
    return out;
}

}  // namespace

void BuildShopWindow(Scene& scene, const ContentData& content, Hud& hud, ShopWeaponManager& gloves,
                     ShopTrailManager& trails, ShopSkinManager& skins) {
    Window window = BuildWindow(scene, hud, "ShopWindow", Caption(content, "shop.title"), "glove", kWindowSize);
    // Copied out so that the click handler holds the pointer itself; window is a local and is gone
    // by the time the button is clicked.
    engine::ModalWindow* modal = window.modal;
    HudMenuButton(scene, hud, "ShopButton", "glove", Caption(content, "shop.button")).onClick.Subscribe([modal] {
        modal->Open();
    });

    const CellTexts texts{Caption(content, "shop.equipped"), Caption(content, "shop.video")};
    const std::array<const char*, 3> tabKeys = {"shop.tab.gloves", "shop.tab.trails", "shop.tab.skins"};
    const std::array<const char*, 3> tabNames = {"TabGloves", "TabTrails", "TabSkins"};
    // Shared because the tab click handlers outlive this function; each holds its own copy of the
    // pointer, which keeps the lists alive for as long as a handler needs them.
    auto tabs = std::make_shared<Tabs>();
    const float tabWidth = 300.0f;
    for (size_t i = 0; i < tabKeys.size(); ++i) {
        // Centres the row on the middle tab: i = 0, 1, 2 gives x = -324, 0, 324. The 1.0f is the
        // middle index of three tabs and has to change if a tab is added.
        const float x = (static_cast<float>(i) - 1.0f) * (tabWidth + 24.0f);
        engine::Button& tab = TextButton(scene, *window.body, tabNames[i], {0.5f, 1.0f}, {tabWidth, 76.0f}, {x, 0.0f},
                                         kTabOff, Caption(content, tabKeys[i]), 34.0f);
        tabs->faces.push_back(tab.gameObject().GetComponent<engine::Image>());
        GameObject& page = UiElement(scene, "Grid", *window.body, {0.0f, 1.0f},
                                     {kWindowSize.x - 40.0f, kWindowSize.y - 260.0f}, {0.0f, -kTabsHeight - 10.0f});
        tabs->pages.push_back(&page);
        tab.onClick.Subscribe([tabs, i] { tabs->Show(i); });
    }
    // Runs after the loop because Show walks the full lists; up to here no page has been hidden
    // and no tab lit.
    tabs->Show(0);

    // The page numbers follow the order of tabKeys, so reordering the tabs means changing these
    // indices as well.
    gloves.grid.Reset(tabs->pages[0]);
    gloves.buttonTemplate = ButtonTemplate(ShopKind::Gloves, texts);
    trails.grid.Reset(tabs->pages[1]);
    trails.buttonTemplate = ButtonTemplate(ShopKind::Trails, texts);
    skins.grid.Reset(tabs->pages[2]);
    skins.buttonTemplate = ButtonTemplate(ShopKind::Skins, texts);

    // The offers hang on hud.extras rather than in the window, so they do not depend on it being
    // open. Heights of 250 centred at 150 and -130 span 25 to 275 and -255 to -5, which leaves 30
    // units between them when both show.
    const RewardContainer gloveOffer =
        BuildRewardContainer(scene, content, hud, "GloveReward", "shop.offer.gloves", 150.0f, "");
    gloves.containerRewardWeapon.Reset(gloveOffer.group);
    gloves.rewardButton.Reset(gloveOffer.button);
    gloves.iconRewardBoxing.Reset(gloveOffer.picture);
    gloves.countSpeedTextReward.Reset(gloveOffer.percent);

    const RewardContainer trailOffer =
        BuildRewardContainer(scene, content, hud, "TrailReward", "shop.offer.trails", -130.0f, "trail");
    // Despite its name, the field takes the trail offer's group here; both managers use the same
    // member names for their offer.
    trails.containerRewardWeapon.Reset(trailOffer.group);
    trails.rewardButton.Reset(trailOffer.button);
    trails.iconRewardBoxing.Reset(trailOffer.picture);
    trails.countSpeedTextReward.Reset(trailOffer.percent);
}

}  // namespace playscene
