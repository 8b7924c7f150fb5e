// The pets' part of the play scene: the catalogue with its models and icons, the follow slots that turn
// round the avatar, the roster window and its HUD button, the new-pet popup, and the pet shop's zone.
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/RectTransform.h"
#include "models/PetModels.h"
#include "pets/ButtonPetsInfo.h"
#include "pets/PetManager.h"
#include "pets/RotatePetPoint.h"
#include "pets/SaveLoadPetManager.h"
#include "pets/ShopPet.h"
#include "scene/PlaySceneParts.h"
#include "scene/components/PetGridView.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Scene;
using engine::TextAlign;

constexpr float kSlotRadius = 1.6f;  // world units from the avatar's axis
constexpr float kSlotHeight = 2.3f;  // above its feet
// The pitch leaves 150 - 132 = 18 units between neighbouring buttons. PetGridView gets the pitch
// and RosterButton uses the size, so both follow from here.
constexpr float kCell = 150.0f;      // roster grid pitch, canvas units
constexpr float kButton = 132.0f;    // roster button size
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 kGreen{0.3f, 0.78f, 0.35f, 1.0f};
constexpr glm::vec4 kVideo{0.98f, 0.6f, 0.12f, 1.0f};

// Turns the content's pet definitions into shared records, in the content's order. The model is
// built here, once per definition, and the record's icon is taken from it, so BuildPetModel has to
// return a model. The rank is cast without a check and must be a value of PetData::Rank.
std::vector<PetRecord> Catalogue(const PetsDef& pets) {
    std::vector<PetRecord> out;
    out.reserve(pets.catalogue.size());
    for (const PetDef& def : pets.catalogue) {
        auto entry = std::make_shared<PetData>();
        entry->indexPet = def.indexPet;
        entry->currentRank = static_cast<PetData::Rank>(def.rank);
        entry->firstNumber = def.firstNumber;
        entry->secondNumber = def.secondNumber;
        entry->name = def.name;
        entry->model = BuildPetModel(def);
        entry->icon = entry->model->icon;
        out.push_back(std::move(entry));
    }
    return out;
}

template <class T>
T* ManagerComponent(Scene& scene) {
    // Gives null both when there is no Managers object and when it lacks the component, so callers
    // test one pointer.
    GameObject* managers = scene.Find("Managers");
    return managers ? managers->GetComponent<T>() : nullptr;
}

// The holder is a child of the avatar and the slots are children of the holder: moving the avatar
// carries them all, and turning the holder swings the slots round its axis while their own offsets
// stay as set here.
void BuildFollowSlots(Scene& scene, PetManager& manager, const Avatar& avatar) {
    GameObject& holder = scene.CreateObject("PetPoints", &avatar.object->transform());
    holder.transform().localPosition = {0.0f, kSlotHeight, 0.0f};
    holder.AddComponent<RotatePetPoint>();
    for (int i = 0; i < PetManager::maxEquipped; ++i) {
        // The angles run 90, 210, 330 degrees, which puts the first slot at x 0, z 1.6 and the
        // second at about x -1.39, z -0.8. The step does not follow maxEquipped: a fourth slot
        // would come to 450 degrees, the same place as the first.
        const float angle = glm::radians(120.0f * static_cast<float>(i) + 90.0f);
        GameObject& slot = scene.CreateObject("PetPoint" + std::to_string(i + 1), &holder.transform());
        slot.transform().localPosition = {kSlotRadius * std::cos(angle), 0.0f, kSlotRadius * std::sin(angle)};
        manager.pointPat[static_cast<size_t>(i)].Reset(&slot);
    }
}

// One roster button: the rank colour behind the pet's face, the equipped tick in its corner.
engine::Template RosterButton() {
    // The returned function builds one button under the parent it is given. It captures nothing,
    // so it stays usable after this builder has returned.
    return [](Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& go = scene.CreateObject("PetButton", parent);
        go.AddComponent<engine::RectTransform>().Anchor({0.0f, 1.0f}, {kButton, kButton});
        auto& back = Picture(go, "", {0.0f, 1.0f, 0.0f, 1.0f}, 22.0f);
        // The back spans the whole button, so as the click target it covers the rim as well as the
        // face.
        back.raycastTarget = true;
        auto& button = go.AddComponent<engine::Button>();
        // Inset by 7 units, so the back's colour stays visible as a rim: 132 - 14 leaves an inner
        // square of 118, and the face inside it, inset by 6, gets 106.
        GameObject& inner = UiStretch(scene, "Inner", go.transform(), 7.0f);
        Picture(inner, "", {0.12f, 0.14f, 0.24f, 0.9f}, 17.0f);
        GameObject& face = UiStretch(scene, "Icon", inner.transform(), 6.0f);
        auto& icon = Picture(face, "");
        icon.shapes = ButtonPetsInfo::PlaceholderIcon();
        GameObject& mark = UiElement(scene, "Equipped", go.transform(), {1.0f, 1.0f}, {52.0f, 52.0f}, {10.0f, 10.0f});
        Picture(mark, "check", {0.35f, 1.0f, 0.45f, 1.0f});
        // Added after the parts exist, because it is given references to them. The tick goes in as
        // a whole object, the icon and the back as images.
        auto& info = go.AddComponent<ButtonPetsInfo>();
        info.currentButton.Reset(&button);
        info.icon.Reset(&icon);
        info.backGround.Reset(&back);
        info.selectImage.Reset(&mark);
        return go;
    };
}

engine::Text& Line(Scene& scene, engine::Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 offset, const std::string& text, float fontSize, TextAlign align = TextAlign::Center,
                   glm::vec4 color = glm::vec4(1.0f)) {
    return Label(UiElement(scene, name, parent, anchor, size, offset), text, fontSize, align, color);
}

void BuildGrid(Scene& scene, const ContentData& content, engine::Transform& body, PetManager& manager) {
    // Six columns by four rows make 900 by 600. The area adds 20 and the grid starts 18 in from
    // its corner, so at this pitch the last button of a row ends at 18 + 5 * 150 + 132 = 900 of
    // 920.
    const glm::vec2 size{kCell * 6.0f, kCell * 4.0f};
    GameObject& area = UiElement(scene, "GridArea", body, {0.0f, 1.0f}, size + glm::vec2(20.0f), {0.0f, 0.0f});
    Picture(area, "", {0.06f, 0.07f, 0.15f, 0.8f}, 20.0f);
    GameObject& outline = UiElement(scene, "Selected", area.transform(), {0.0f, 1.0f}, glm::vec2(kButton + 16.0f));
    Picture(outline, "", {1.0f, 1.0f, 1.0f, 0.9f}, 26.0f);
    GameObject& grid = UiElement(scene, "Grid", area.transform(), {0.0f, 1.0f}, size, {18.0f, -18.0f});
    // The outline moves under the grid so that it shares the buttons' coordinates. It is the
    // grid's first child, so buttons added later are drawn over it and (148 - 132) / 2 = 8 units
    // of it show on each side.
    outline.transform().SetParent(&grid.transform());
    manager.grid.Reset(&grid);
    // The manager and the PetGridView below point at the same grid object: the manager holds the
    // recipe for its buttons, the view the cell size to lay them out.
    manager.buttonPetsInfo = RosterButton();

    GameObject& hint = UiElement(scene, "Empty", area.transform(), {0.5f, 0.5f}, {size.x - 60.0f, 200.0f});
    Label(hint, Caption(content, "pets.empty"), 34.0f, TextAlign::Center, {1.0f, 1.0f, 1.0f, 0.7f});

    auto& view = area.AddComponent<PetGridView>();
    view.cell = kCell;
    view.grid.Reset(&grid);
    view.outline.Reset(&outline);
    view.emptyHint.Reset(&hint);
    view.previousRows.Reset(&TextButton(scene, area.transform(), "RowsUp", {1.0f, 1.0f}, {64.0f, 64.0f},
                                        {64.0f + 12.0f, 0.0f}, {0.3f, 0.34f, 0.5f, 1.0f}, "▲", 34.0f));
    view.nextRows.Reset(&TextButton(scene, area.transform(), "RowsDown", {1.0f, 0.0f}, {64.0f, 64.0f},
                                    {64.0f + 12.0f, 0.0f}, {0.3f, 0.34f, 0.5f, 1.0f}, "▼", 34.0f));
}

void BuildDetails(Scene& scene, const ContentData& content, engine::Transform& body, PetManager& manager) {
    GameObject& panel = UiElement(scene, "Details", body, {1.0f, 1.0f}, {400.0f, 620.0f});
    Picture(panel, "", {0.06f, 0.07f, 0.15f, 0.8f}, 20.0f);
    engine::Transform& p = panel.transform();
    GameObject& face = UiElement(scene, "Icon", p, {0.5f, 1.0f}, {220.0f, 220.0f}, {0.0f, -20.0f});
    manager.icon.Reset(&Picture(face, ""));
    manager.icon->shapes = std::make_shared<const engine::IconShapes>();  // nothing until a pet is selected
    Line(scene, p, "FirstCaption", {0.0f, 1.0f}, {200.0f, 50.0f}, {24.0f, -262.0f}, Caption(content, "pets.bonus"),
         30.0f, TextAlign::Left, {0.8f, 0.85f, 1.0f, 1.0f});
    // The number shares its caption's vertical offset, -262 here and -322 for the second pair, so
    // caption and number must be moved together.
    manager.firstNumberText.Reset(&Line(scene, p, "FirstNumber", {1.0f, 1.0f}, {160.0f, 50.0f}, {-24.0f, -262.0f},
                                        "", 40.0f, TextAlign::Right, {0.6f, 1.0f, 0.45f, 1.0f}));
    Line(scene, p, "SecondCaption", {0.0f, 1.0f}, {200.0f, 50.0f}, {24.0f, -322.0f}, Caption(content, "pets.second"),
         30.0f, TextAlign::Left, {0.8f, 0.85f, 1.0f, 1.0f});
    manager.secondNumberText.Reset(&Line(scene, p, "SecondNumber", {1.0f, 1.0f}, {160.0f, 50.0f}, {-24.0f, -322.0f},
                                         "", 40.0f, TextAlign::Right, kGold));
    manager.equipButton.Reset(&TextButton(scene, p, "EquipButton", {0.5f, 0.0f}, {340.0f, 96.0f}, {0.0f, 134.0f},
                                          kGreen, Caption(content, "pets.equip"), 40.0f));
    manager.removeButton.Reset(&TextButton(scene, p, "RemoveButton", {0.5f, 0.0f}, {340.0f, 80.0f}, {0.0f, 30.0f},
                                           {0.75f, 0.25f, 0.25f, 1.0f}, Caption(content, "pets.remove"), 34.0f));
    // Shown once a pet is selected.
    manager.equipButton->gameObject().SetActive(false);
    manager.removeButton->gameObject().SetActive(false);
}

void BuildFooter(Scene& scene, const ContentData& content, engine::Transform& body, PetManager& manager,
                 engine::Button*& freePet) {
    GameObject& footer = UiElement(scene, "Footer", body, {0.5f, 0.0f}, {1360.0f, 96.0f});
    engine::Transform& f = footer.transform();
    GameObject& petIcon = UiElement(scene, "CountIcon", f, {0.0f, 0.5f}, {72.0f, 72.0f}, {8.0f, 0.0f});
    Picture(petIcon, "pet");
    // The 0/3 is a written-out starting text, not built from PetManager::maxEquipped.
    manager.countPetText.Reset(&Line(scene, f, "Count", {0.0f, 0.5f}, {120.0f, 80.0f}, {88.0f, 0.0f}, "0/3", 48.0f,
                                     TextAlign::Left));
    Line(scene, f, "SumCaption", {0.0f, 0.5f}, {200.0f, 50.0f}, {210.0f, 0.0f}, Caption(content, "pets.bonus"), 30.0f,
         TextAlign::Left, {0.8f, 0.85f, 1.0f, 1.0f});
    manager.fullDamageFirstText.Reset(&Line(scene, f, "SumFirst", {0.0f, 0.5f}, {170.0f, 70.0f}, {390.0f, 0.0f}, "+0",
                                            44.0f, TextAlign::Left, {0.6f, 1.0f, 0.45f, 1.0f}));
    Line(scene, f, "SecondSumCaption", {0.0f, 0.5f}, {110.0f, 50.0f}, {520.0f, 0.0f}, Caption(content, "pets.second"),
         30.0f, TextAlign::Left, {0.8f, 0.85f, 1.0f, 1.0f});
    manager.fullDamageSecondText.Reset(&Line(scene, f, "SumSecond", {0.0f, 0.5f}, {90.0f, 70.0f}, {630.0f, 0.0f},
                                             "0", 44.0f, TextAlign::Left, kGold));
    manager.equipTheBestButton.Reset(&TextButton(scene, f, "EquipBestButton", {1.0f, 0.5f}, {290.0f, 88.0f},
                                                 {-340.0f, 0.0f}, {0.25f, 0.5f, 0.95f, 1.0f},
                                                 Caption(content, "pets.best"), 34.0f));
    // BuildPetShopZone looks this button up by the name FreePetButton to connect its click. A
    // different name here would leave the click unconnected, with no error.
    freePet = &TextButton(scene, f, "FreePetButton", {1.0f, 0.5f}, {320.0f, 88.0f}, {0.0f, 0.0f}, kVideo,
                          Caption(content, "pets.free"), 32.0f);
    LeaveRoomForIcon(*freePet, 86.0f);
    GameObject& video = UiElement(scene, "Video", freePet->transform(), {0.0f, 0.5f}, {64.0f, 64.0f}, {16.0f, 0.0f});
    Picture(video, "video");
}

// The popup of a new pet: its face and its rank, popping up mid-screen for a moment.
void BuildNewPetPopup(Scene& scene, const ContentData& content, Hud& hud, PetManager& manager) {
    GameObject& popup = UiElement(scene, "NewPetPopup", *hud.windows, {0.5f, 0.5f}, {460.0f, 440.0f}, {0.0f, 60.0f});
    Picture(popup, "", {0.11f, 0.13f, 0.26f, 0.95f}, 30.0f);
    Line(scene, popup.transform(), "Title", {0.5f, 1.0f}, {440.0f, 70.0f}, {0.0f, -16.0f},
         Caption(content, "pets.new"), 46.0f, TextAlign::Center, kGold);
    GameObject& face = UiElement(scene, "Icon", popup.transform(), {0.5f, 0.5f}, {230.0f, 230.0f}, {0.0f, -4.0f});
    manager.iconPer.Reset(&Picture(face, ""));
    manager.iconPer->shapes = std::make_shared<const engine::IconShapes>();
    manager.rankPet.Reset(&Line(scene, popup.transform(), "Rank", {0.5f, 0.0f}, {440.0f, 70.0f}, {0.0f, 18.0f}, "",
                                44.0f));
    // Hidden by a scale of zero, not by switching it off: the object stays active, and showing it
    // means raising the scale.
    popup.transform().localScale = glm::vec3(0.0f);
    manager.container.Reset(&popup);
}

}  // namespace

// Needs the Managers object with both pet components, and the avatar and HUD already built. It has
// to run before BuildPetShopZone, which connects the free-pet button made in the footer here.
void BuildPets(Scene& scene, const ContentData& content, Hud& hud, const Avatar& avatar) {
    auto* saver = ManagerComponent<SaveLoadPetManager>(scene);
    auto* manager = ManagerComponent<PetManager>(scene);
    // Checked before anything is built, so a scene without these managers gets no slots, Pets
    // button, window or popup.
    if (!saver || !manager) return;
    saver->dataButtonInfo = Catalogue(content.pets);
    // The content is copied into the function, because it may run after the caller's reference is
    // gone. No options are passed on, so BuildPlayScene uses its defaults for them.
    saver->firstScene = [content](Scene& s) { BuildPlayScene(s, content); };
    BuildFollowSlots(scene, *manager, avatar);

    engine::Button& open = HudMenuButton(scene, hud, "PetsButton", "pet", Caption(content, "pets.button"));
    GameObject& marker = UiElement(scene, "New", open.transform(), {1.0f, 1.0f}, {44.0f, 44.0f}, {8.0f, 8.0f});
    Picture(marker, "circle", {1.0f, 0.2f, 0.2f, 1.0f});
    Label(UiStretch(scene, "Mark", marker.transform()), "!", 30.0f);
    // Starts hidden. The manager gets the reference to raise it, and opening the roster lowers it
    // again.
    marker.SetActive(false);
    manager->objNew.Reset(&marker);

    Window window = BuildWindow(scene, hud, "PetsWindow", Caption(content, "pets.title"), "pet", {1400.0f, 860.0f});
    BuildGrid(scene, content, *window.body, *manager);
    BuildDetails(scene, content, *window.body, *manager);
    engine::Button* freePet = nullptr;
    BuildFooter(scene, content, *window.body, *manager, freePet);

    engine::ModalWindow* modal = window.modal;
    open.onClick.Subscribe([modal] { modal->Open(); });
    // The handler holds a Ref and tests it, so opening the window still works if the marker is
    // gone.
    engine::Ref<engine::GameObject> markerRef(&marker);
    modal->onOpened.Subscribe([markerRef] {
        if (markerRef) markerRef->SetActive(false);
    });
    BuildNewPetPopup(scene, content, hud, *manager);
}

// Builds the zone, its sign and the offer first and adds ShopPet after them, when the widgets it
// refers to exist. The roster's free-pet button must already be in the scene.
void BuildPetShopZone(Scene& scene, const ContentData& content, Hud& hud) {
    const ZoneDef& zone = content.layout.petShopZone;
    GameObject& shopObject = scene.CreateObject("PetShopZone");
    shopObject.transform().localPosition = zone.position;
    auto& box = shopObject.AddComponent<engine::BoxCollider>();
    // A trigger notices the avatar without stopping it, so it can walk onto the pad.
    box.isTrigger = true;
    box.size = zone.size;
    // The zone's position is at floor level, so the box is raised by half its height: a zone 3
    // high gets its centre at 1.5 and reaches from 0 to 3.
    box.center = {0.0f, zone.size.y * 0.5f, 0.0f};
    Mesh(scene, "PetShopPad", &shopObject.transform(), PrimitiveShape::Cylinder, {0.0f, 0.04f, 0.0f},
         {zone.size.x, 0.06f, zone.size.z}, Plain({0.95f, 0.55f, 0.8f, 1.0f}, 0.25f))
        .GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    Mesh(scene, "PetShopRing", &shopObject.transform(), PrimitiveShape::Cylinder, {0.0f, 0.02f, 0.0f},
         {zone.size.x + 0.5f, 0.03f, zone.size.z + 0.5f}, Plain({1.0f, 1.0f, 1.0f, 1.0f}, 0.2f))
        .GetComponent<engine::MeshRenderer>()
        ->castShadows = false;

    // Above the pad: the name, the price with its cup, and the bar that fills while the avatar stands in.
    GameObject& canvas = WorldCanvas(scene, "PetShopCanvas", shopObject.transform(), {0.0f, 3.0f, 0.0f}, {360.0f, 230.0f});
    // At the default 0.01 world units per canvas unit the sign is 3.6 wide and 2.3 high.
    GameObject& panel = UiStretch(scene, "Panel", canvas.transform());
    Picture(panel, "", {0.25f, 0.08f, 0.22f, 0.85f}, 30.0f);
    GameObject& petIcon = UiElement(scene, "PetIcon", panel.transform(), {0.0f, 1.0f}, {80.0f, 80.0f}, {16.0f, -10.0f});
    Picture(petIcon, "pet");
    Line(scene, panel.transform(), "Name", {1.0f, 1.0f}, {250.0f, 80.0f}, {-14.0f, -10.0f},
         Caption(content, "pets.shop.label"), 50.0f, TextAlign::Left, {1.0f, 0.85f, 0.95f, 1.0f});
    GameObject& cup = UiElement(scene, "Cup", panel.transform(), {0.0f, 0.5f}, {64.0f, 64.0f}, {24.0f, -8.0f});
    Picture(cup, "cup");
    engine::Text& price = Line(scene, panel.transform(), "Price", {1.0f, 0.5f}, {250.0f, 70.0f}, {-14.0f, -8.0f}, "",
                               54.0f, TextAlign::Left);
    // The fill below is 8 units smaller each way and starts at 20 instead of 16, which leaves a
    // rim of 4 all round. It is a sibling of this track, not a child, so the two can be shown
    // separately.
    GameObject& barBack = UiElement(scene, "Bar", panel.transform(), {0.5f, 0.0f}, {320.0f, 40.0f}, {0.0f, 16.0f});
    Picture(barBack, "", {0.1f, 0.05f, 0.1f, 0.9f}, 20.0f);
    // The track stays; the fill is the bar the shop shows and hides.
    GameObject& barFill = UiElement(scene, "Fill", panel.transform(), {0.5f, 0.0f}, {312.0f, 32.0f}, {0.0f, 20.0f});
    auto& fill = Picture(barFill, "", {0.4f, 1.0f, 0.5f, 1.0f}, 16.0f);
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;

    // The free-pet offer, on the play screen's left: shown when the avatar comes without the cups.
    GameObject& offer = UiElement(scene, "PetOffer", *hud.extras, {0.0f, 0.5f}, {400.0f, 300.0f}, {24.0f, -40.0f});
    // Takes clicks itself, so a click beside the button does not fall through to what lies behind
    // the offer.
    Picture(offer, "", {0.11f, 0.13f, 0.26f, 0.92f}, 27.0f).raycastTarget = true;
    auto& offerGroup = offer.AddComponent<engine::CanvasGroup>();
    // Alpha alone would leave an invisible panel catching clicks, so blocksRaycasts is off as
    // well. Showing the offer takes both values.
    offerGroup.alpha = 0.0f;
    offerGroup.blocksRaycasts = false;
    Line(scene, offer.transform(), "Title", {0.5f, 1.0f}, {380.0f, 60.0f}, {0.0f, -14.0f},
         Caption(content, "pets.offer.title"), 36.0f, TextAlign::Center, kGold);
    GameObject& offerIcon = UiElement(scene, "Icon", offer.transform(), {0.5f, 0.5f}, {110.0f, 110.0f}, {0.0f, 10.0f});
    Picture(offerIcon, "pet");
    engine::Button& watch = TextButton(scene, offer.transform(), "WatchButton", {0.5f, 0.0f}, {300.0f, 84.0f},
                                       {0.0f, 22.0f}, kVideo, Caption(content, "pets.offer.watch"), 36.0f);
    // The icon ends at 18 + 60 = 78, so 84 keeps 6 units between it and the caption.
    LeaveRoomForIcon(watch, 84.0f);
    GameObject& video = UiElement(scene, "Video", watch.transform(), {0.0f, 0.5f}, {60.0f, 60.0f}, {18.0f, 0.0f});
    Picture(video, "video");

    auto& shop = shopObject.AddComponent<ShopPet>();
    shop.costText.Reset(&price);
    shop.progressBar.Reset(&fill);
    shop.progressTime = content.pets.shop.progressTime;
    shop.startCost = content.pets.shop.startCost;
    shop.containerRewardPet.Reset(&offerGroup);
    shop.rewardButton.Reset(&watch);

    // The roster window's own video button asks the shop for the same free pet.
    for (const auto& object : scene.Objects()) {
        // The button belongs to the roster window, so it is found by name. If BuildPets returned
        // early there is none, and the loop ends without connecting anything; an object of that
        // name without a Button is passed over.
        if (object->name != "FreePetButton") continue;
        if (auto* button = object->GetComponent<engine::Button>()) {
            engine::Ref<ShopPet> shopRef(&shop);
            // The handler outlives this function and holds its Ref by value; once the shop is gone
            // a click does nothing.
            button->onClick.Subscribe([shopRef] {
                if (shopRef) shopRef->ShowRewardPetShopClick();
            });
        }
    }
}

}  // namespace playscene
