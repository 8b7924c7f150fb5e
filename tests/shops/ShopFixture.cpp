/*
 * Builds the scenes the shop tests run in: button templates, asset entries, avatars, offer
 * containers and the shops wired to them. A test calls BuildBase first, which makes a bare scene
 * and notes how many saves were logged, then adds one or more shops and runs frames so that the
 * components start. The Add functions only fill in fields and keep references to the same objects
 * in the fixture, through which tests click buttons and read results. Frame moves the scene and
 * the house ad service on together, and the longer waits are built from it.
 */
#include "shops/ShopFixture.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace shops_test {

// The widgets every shop button has, as the template of each shop makes them.
template <class ButtonType>
ButtonType& Widgets(engine::Scene& s, engine::GameObject& item) {
    auto& button = item.AddComponent<ButtonType>();
    // Three plainly different colours, so a test can tell from the button's colour which element
    // the shop chose.
    button.colorsButton = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1), glm::vec4(0, 0, 1, 1)};
    // Image and Button sit on the same object, because the tests find the image through
    // currentButton's object.
    engine::GameObject& buy = s.CreateObject("Buy", &item.transform());
    buy.AddComponent<engine::Image>();
    button.currentButton.Reset(&buy.AddComponent<engine::Button>());
    // The price hangs under Buy, while the equip caption, the percentage and the arrow hang under
    // the item. Hiding Buy on an equipped entry therefore does not take those three with it.
    button.priceText.Reset(&s.CreateObject("Price", &buy.transform()).AddComponent<engine::Text>());
    button.equipText.Reset(&s.CreateObject("Equip", &item.transform()).AddComponent<engine::Text>());
    button.percentText.Reset(&s.CreateObject("Percent", &item.transform()).AddComponent<engine::Text>());
    button.arrowOpen.Reset(&s.CreateObject("Arrow", &item.transform()));
    return button;
}

engine::Template GloveButton() {
    // The lambda captures nothing, so the shop can keep it and call it once per entry; each call
    // makes a new item under the grid it is given.
    return [](engine::Scene& s, engine::Transform* grid) -> engine::GameObject& {
        engine::GameObject& item = s.CreateObject("Glove", grid);
        Widgets<ButtonWeaponShop>(s, item).icon.Reset(&s.CreateObject("Icon", &item.transform()).AddComponent<engine::Image>());
        return item;
    };
}
engine::Template TrailButton() {
    return [](engine::Scene& s, engine::Transform* grid) -> engine::GameObject& {
        engine::GameObject& item = s.CreateObject("Trail", grid);
        Widgets<ButtonTrail>(s, item).trailImage.Reset(
            &s.CreateObject("Swatch", &item.transform()).AddComponent<engine::Image>());
        return item;
    };
}
engine::Template SkinButton() {
    return [](engine::Scene& s, engine::Transform* grid) -> engine::GameObject& {
        engine::GameObject& item = s.CreateObject("Skin", grid);
        auto& button = Widgets<ButtonSkin>(s, item);
        button.skinImage.Reset(&s.CreateObject("Icon", &item.transform()).AddComponent<engine::Image>());
        engine::GameObject& video = s.CreateObject("Video", &item.transform());
        button.rewardButton.Reset(&video.AddComponent<engine::Button>());
        // The video button starts hidden, so it shows only if the shop turns it on.
        video.SetActive(false);
        return item;
    };
}

WeaponShopData Glove(double price, float factor, bool open, bool select) {
    WeaponShopData g;
    g.price = AlphabeticNotation(price);
    g.speedAttackBonus = factor;
    g.isOpen = open;
    g.isSelect = select;
    // std::to_string writes six decimals, so factor 1.25 gives "GloveModel_1.250000". Tests
    // recognise a model by this name, so gloves with equal factors cannot be told apart.
    const std::string name = "GloveModel_" + std::to_string(factor);
    // The name is captured by value because the template runs long after this function has
    // returned; a reference would dangle.
    g.model = [name](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
        return s.CreateObject(name, parent);
    };
    return g;
}

TrailData Trail(double price, float factor, glm::vec4 head, bool open, bool select) {
    TrailData t;
    t.price = AlphabeticNotation(price);
    t.speedBonus = factor;
    // The ribbon keeps its head colour and fades out along its length: a head of (1, 0, 0, 1) ends
    // as (1, 0, 0, 0).
    t.gradient.keys = {{0.0f, head}, {1.0f, glm::vec4(head.x, head.y, head.z, 0.0f)}};
    t.isOpen = open;
    t.isSelect = select;
    return t;
}

SkinData Skin(int n, double assetPrice, bool open, bool select) {
    SkinData s;
    s.price = AlphabeticNotation(assetPrice);
    // The number makes each sprite name distinct, 3 giving "skin_3", and none can equal the
    // "skin_old" that the avatar's meshes start with.
    s.sprite = "skin_" + std::to_string(n);
    s.isOpen = open;
    s.isSelect = select;
    return s;
}

}  // namespace shops_test

ShopFixture::ShopFixture() {
    auto service = std::make_unique<ads::HouseAdService>(AdSettings());
    // The raw pointer has to be taken before the move, which leaves `service` empty. The fixture
    // does not own the service through `house`; adsScope was handed the ownership.
    house = service.get();
    adsScope.emplace(std::move(service));
}

ShopFixture::~ShopFixture() = default;

ads::HouseAdSettings ShopFixture::AdSettings() {
    ads::HouseAdSettings settings;
    // No loading time and a one-second video: a test gets its reward after little more than a
    // second of frames.
    settings.loadSeconds = 0.0f;
    settings.videoSeconds = 1.0f;
    return settings;
}

void ShopFixture::BuildBase() {
    Options options;
    // The shops need none of these level parts, so all of them are switched off in one chained
    // assignment.
    options.bag = options.walls = options.gate = options.finish = options.back = options.tutorial = false;
    Build(options);
    // Taken after Build, so that saves logged while the scene is made are not counted as the
    // shop's.
    saveLinesBefore = log.Count("SaveProgress");
}

void ShopFixture::Frame(int frames) {
    for (int i = 0; i < frames; ++i) {
        scene->Tick(gameplay_test::frame);
        // The ad service gets the same step as the scene, so a video's seconds keep pace with the
        // frames.
        house->Advance(gameplay_test::frame);
    }
}

void ShopFixture::RunGameSeconds(double seconds) {
    // The end is an absolute game time, and the small tolerance in the loop absorbs rounding in
    // the summed frame steps, which could otherwise cost one frame more. Game time must be
    // running: with a time scale of 0 the end would never be reached.
    const double until = scene->time.time + seconds;
    while (scene->time.time + 1e-9 < until) Frame();
}

// Read this before any log.Clear(): both numbers are unsigned, so a count below the baseline would
// wrap round to a huge value.
size_t ShopFixture::SavesSinceBase() const { return log.Count("SaveProgress") - saveLinesBefore; }

ShopWeaponManager& ShopFixture::AddGloveShop(std::vector<WeaponShopData> assets) {
    engine::GameObject& avatar = scene->CreateObject("GloveAvatar");
    animator = &AddAnimator(avatar);
    spawner = &avatar.AddComponent<WeaponSpawner>();
    for (const char* hand : {"HandLeft", "HandRight"}) {
        engine::GameObject& anchor = scene->CreateObject(hand, &avatar.transform());
        // The spawner's arms and the fixture's hands refer to the same two anchors, which is how
        // tests see the models the spawner attaches.
        spawner->arms.emplace_back(&anchor);
        hands.emplace_back(&anchor);
    }
    spawner->animatorPlayer = animator.Get();
    engine::GameObject& shopObject = scene->CreateObject("GloveShop");
    auto& shop = shopObject.AddComponent<ShopWeaponManager>();
    // This and the assignments below must be done before the next frame, when the shop starts and
    // reads them.
    shop.WeaponShopDatas = std::move(assets);
    shop.weaponSpawner = spawner.Get();
    shop.buttonTemplate = shops_test::GloveButton();
    shop.grid = &scene->CreateObject("GloveGrid");
    // The shop gets the same widgets that gloveOffer keeps, so a test can watch the container and
    // click its button without going through the shop.
    gloveOffer = AddContainer("GloveOffer");
    shop.containerRewardWeapon = gloveOffer.group;
    shop.rewardButton = gloveOffer.button;
    shop.iconRewardBoxing = gloveOffer.picture;
    shop.countSpeedTextReward = gloveOffer.percent;
    gloves = &shop;
    return shop;
}

ShopTrailManager& ShopFixture::AddTrailShop(std::vector<TrailData> assets, bool withRenderer) {
    engine::GameObject& avatar = scene->CreateObject("TrailAvatar");
    // An animator made by an earlier AddGloveShop is reused, so both shops drive one set of
    // parameters; only without one does this avatar get its own.
    if (!animator) animator = &AddAnimator(avatar);
    controller = &avatar.AddComponent<ExampleCharacterController>();
    controller->MaxStableMoveSpeed = 7.0f;  // the configured speed, not a trail's
    // The parameter's default is 1, so a starting value of 0.7 shows whether a trail has written
    // to it.
    animator->SetFloat(TrailController::kSpeedRun, 0.7f);
    auto& trailController = avatar.AddComponent<TrailController>();
    // Without a renderer the list stays empty, which lets a test run the controller with no ribbon
    // to colour.
    if (withRenderer)
        trailController.trailRenderers.emplace_back(
            &scene->CreateObject("Ribbon", &avatar.transform()).AddComponent<engine::TrailRenderer>());
    trailController.characterController = controller.Get();
    trailController.animator = animator.Get();
    ribbonOwner = &trailController;
    auto& shop = scene->CreateObject("TrailShop").AddComponent<ShopTrailManager>();
    shop.trails = std::move(assets);
    shop.trailController = &trailController;
    shop.buttonTemplate = shops_test::TrailButton();
    shop.grid = &scene->CreateObject("TrailGrid");
    trailOffer = AddContainer("TrailOffer");
    shop.containerRewardWeapon = trailOffer.group;
    shop.rewardButton = trailOffer.button;
    shop.iconRewardBoxing = trailOffer.picture;
    shop.countSpeedTextReward = trailOffer.percent;
    trails = &shop;
    return shop;
}

ShopSkinManager& ShopFixture::AddSkinShop(std::vector<SkinData> assets) {
    engine::GameObject& avatar = scene->CreateObject("SkinAvatar");
    skinController = &avatar.AddComponent<ActiveSkinController>();
    for (const char* part : {"Body", "Head"}) {
        auto& mesh = scene->CreateObject(part, &avatar.transform()).AddComponent<engine::MeshRenderer>();
        // Grey and an old texture name are the starting look, so a test can see on each of the two
        // parts whether a skin was applied.
        mesh.material.color = {0.5f, 0.5f, 0.5f, 1.0f};
        mesh.material.textureId = "skin_old";
        skinController->meshRenderers.emplace_back(&mesh);
        meshes.emplace_back(&mesh);
    }
    auto& shop = scene->CreateObject("SkinShop").AddComponent<ShopSkinManager>();
    shop.skinDatas = std::move(assets);
    shop.activeSkinController = skinController.Get();
    shop.buttonTemplate = shops_test::SkinButton();
    shop.grid = &scene->CreateObject("SkinGrid");
    skins = &shop;
    return shop;
}

// The shop creates its buttons once it has started, so frames must run first. at() checks the
// index: a missing button throws instead of reading past the end.
ButtonWeaponShop& ShopFixture::GloveButtonAt(size_t i) { return *gloves->buttonWeapon.at(i); }

ButtonTrail& ShopFixture::TrailButtonAt(size_t i) { return *trails->buttonTrails.at(i); }

// The skin shop's list is called buttonTrails too, but it holds skin buttons.
ButtonSkin& ShopFixture::SkinButtonAt(size_t i) { return *skins->buttonTrails.at(i); }

void ShopFixture::Hold(double damage, double cups) {
    // SetDamage takes a change, not a total, so the difference is passed: holding 100 and wanting
    // 30 sends -70. Cups work the same way.
    stats->SetDamage(AlphabeticNotation(damage) - stats->GetCurrentDamage());
    stats->SetCup(AlphabeticNotation(cups) - stats->GetCup());
}

std::vector<std::string> ShopFixture::ChildNames(const engine::Ref<engine::GameObject>& anchor) const {
    std::vector<std::string> names;
    // A destroyed child stays in the list until the end of the frame, so those already marked are
    // left out and the names are the models that will remain.
    for (engine::Transform* child : anchor->transform().Children())
        if (!child->gameObject().IsDestroyPending()) names.push_back(child->gameObject().name);
    return names;
}

engine::Animator& ShopFixture::AddAnimator(engine::GameObject& avatar) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // Both speed parameters are declared, whichever shop asks, because gloves and trails may share
    // this animator.
    controller->AddFloat(WeaponSpawner::kSpeedAttack, 1.0f);
    controller->AddFloat(TrailController::kSpeedRun, 1.0f);
    controller->AddState({.name = "Idle", .clip = {.name = "idle", .length = 1.0f, .loop = true}});
    // Parameters and states go in before Build, and the controller is handed over only after it.
    // EXPECT reports a failed build but lets the test carry on.
    EXPECT_EQ(controller->Build(), "");
    auto& animator = avatar.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

shops_test::Container ShopFixture::AddContainer(const char* name) {
    shops_test::Container c;
    engine::GameObject& root = scene->CreateObject(name);
    c.group = &root.AddComponent<engine::CanvasGroup>();
    // The container starts invisible and lets clicks through, although its objects stay active; an
    // offer shows by changing the group alone.
    c.group->alpha = 0.0f;
    c.group->blocksRaycasts = false;
    c.button = &scene->CreateObject("Watch", &root.transform()).AddComponent<engine::Button>();
    c.picture = &scene->CreateObject("Picture", &root.transform()).AddComponent<engine::Image>();
    c.percent = &scene->CreateObject("Percent", &root.transform()).AddComponent<engine::Text>();
    return c;
}
