// The play scene: the order of the parts below is the order the editor's scene lists them in, and it
// matters: components start in creation order, so the restart broadcast runs the statistics first, then
// the wall spawning, the finish text and the return trigger.
#include "scene/PlayScene.h"

#include "analytics/AnalyticsBootstrap.h"
#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SoundSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/UpdateAll.h"
#include "pets/PetManager.h"
#include "pets/SaveLoadPetManager.h"
#include "presentation/AudioManager.h"
#include "presentation/MobileInputManager.h"
#include "scene/PlaySceneParts.h"
#include "services/AdsSceneBuilder.h"
#include "tutorial/Tutorial.h"

namespace playscene {

using engine::GameObject;
using engine::Scene;

// Carries over only the colour and the texture; everything else keeps the engine material's
// defaults.
engine::Material ToMaterial(const MaterialDef& def) {
    engine::Material m;
    m.color = def.color;
    m.textureId = def.texture;
    return m;
}

// Takes the centre of the underside, not of the box, so callers pass the height of the ground it
// stands on: base y 0 with a height of 2 puts the centre at 1.
GameObject& SolidBox(Scene& scene, std::string name, engine::Transform* parent, glm::vec3 base, glm::vec3 size,
                     const engine::Material& material) {
    GameObject& go = Mesh(scene, std::move(name), parent, engine::PrimitiveShape::Box,
                          base + glm::vec3(0.0f, size.y * 0.5f, 0.0f), size, material);
    go.AddComponent<engine::BoxCollider>();
    return go;
}

// An unseen obstacle: a collider without a mesh. Unlike SolidBox it takes the centre, and the size
// goes on the collider, leaving the object's scale untouched.
GameObject& Blocker(Scene& scene, std::string name, glm::vec3 center, glm::vec3 size) {
    GameObject& go = scene.CreateObject(std::move(name));
    go.transform().localPosition = center;
    go.AddComponent<engine::BoxCollider>().size = size;
    return go;
}

GameObject& UiElement(Scene& scene, std::string name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 offset) {
    GameObject& go = scene.CreateObject(std::move(name), &parent);
    go.AddComponent<engine::RectTransform>().Anchor(anchor, size, offset);
    return go;
}

// Fills the parent and keeps margin free at the edges, so it follows the parent's size where
// UiElement has a fixed one.
GameObject& UiStretch(Scene& scene, std::string name, engine::Transform& parent, float margin) {
    GameObject& go = scene.CreateObject(std::move(name), &parent);
    go.AddComponent<engine::RectTransform>().Stretch(margin);
    return go;
}

engine::Text& Label(GameObject& element, std::string text, float fontSize, engine::TextAlign align, glm::vec4 color) {
    auto& t = element.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.align = align;
    t.color = color;
    return t;
}

// Pictures let pointer input through, so a decoration cannot block a button beneath it. A caller
// that wants the image itself to take clicks must turn raycastTarget back on.
engine::Image& Picture(GameObject& element, std::string sprite, glm::vec4 color, float cornerRadius) {
    auto& image = element.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = false;
    return image;
}

GameObject& WorldCanvas(Scene& scene, std::string name, engine::Transform& parent, glm::vec3 position, glm::vec2 size,
                        float worldUnitsPerUnit) {
    GameObject& go = scene.CreateObject(std::move(name), &parent);
    go.transform().localPosition = position;
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
    canvas.referenceResolution = size;
    canvas.worldUnitsPerPixel = worldUnitsPerUnit;
    return go;
}

// Creates the objects the rest of the scene leans on. Creation order is start order, so a service
// added here starts before the world, HUD and shops.
void BuildServices(Scene& scene, const ContentData& content, const PlaySceneOptions& options) {
    // Loads the progress record in its creation step, before any manager starts.
    scene.CreateObject("NimboGame").AddComponent<NimboGame>();

    GameObject& analytics = scene.CreateObject("Analytics");
    analytics.AddComponent<AnalyticsEventLogger>();
    analytics.AddComponent<AnalyticsBootstrap>();

    GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<PetManager>();
    managers.AddComponent<SaveLoadPetManager>();
    managers.AddComponent<Tutorial>();

    GameObject& audioObject = scene.CreateObject("AudioManager");
    // The manager plays through this source, so the source is created first and handed over by
    // reference.
    auto& cueSource = audioObject.AddComponent<engine::SoundSource>();
    cueSource.volume = 0.8f;
    auto& audio = audioObject.AddComponent<AudioManager>();
    audio.audioSource.Reset(&cueSource);
    audio.currentType = static_cast<AudioManager::ClipType>(content.tuning.sound.cueType);
    audio.clipLevelUp = content.tuning.sound.clipLevelUp;
    audio.clipNewPet = content.tuning.sound.clipNewPet;

    auto& input = scene.CreateObject("MobileInputManager").AddComponent<MobileInputManager>();
    // Either side can switch touch mode on, and neither can switch it off for the other.
    input.TestInIspector = content.tuning.input.touchMode || options.touch;

    AdvertObjectsOptions adverts;
    adverts.fullscreenAdInterval = content.tuning.ads.fullscreenAdInterval;
    adverts.showStatusLines = false;  // a player has no use for the advert load states
    adverts.countdownTitle = Caption(content, "ad.countdown");
    adverts.continueCaption = Caption(content, "ad.continue");
    adverts.pausedCaption = Caption(content, "ad.paused");
    BuildAdvertObjects(scene, adverts);
}

}  // namespace playscene

// The avatar comes before the camera and HUD, and the HUD before the parts that write to it, since
// each receives the earlier result. The rebuild function stored at the end keeps content by
// reference but copies options, so content must outlive the scene and every later switch. Each
// rebuild runs this function again and stores the function anew.
void BuildPlayScene(engine::Scene& scene, const ContentData& content, const PlaySceneOptions& options) {
    using namespace playscene;
    BuildServices(scene, content, options);
    BuildWorld(scene, content);
    Avatar avatar = BuildAvatar(scene, content);
    BuildCamera(scene, content, avatar);
    Hud hud = BuildHud(scene, content, options, avatar);
    BuildWalls(scene, content);
    BuildBag(scene, content);
    BuildFinish(scene, content, hud);
    BuildSaveNotice(scene, content, hud);
    BuildGate(scene, content);
    BuildReturnTrigger(scene, content);
    BuildShops(scene, content, hud, avatar);
    BuildSceneries(scene, content);
    BuildRivals(scene, content);
    BuildPets(scene, content, hud, avatar);
    BuildPetShopZone(scene, content, hud);
    BuildTutorial(scene, content, hud, avatar);
    BuildGoalGuide(scene, content, hud, avatar);
    BuildLeaderboard(scene, content, hud);
    BuildRewards(scene, content, hud, avatar);
    BuildFeel(scene, content, hud, avatar);
    BuildHudShape(scene, content, options, hud);

    // Created last and so started last, after the parts its restart concerns; it also needs the
    // motor of the avatar built above.
    auto& restart = scene.CreateObject("UpdateAll").AddComponent<UpdateAll>();
    restart.player.Reset(avatar.motor);
    // The one scene of the build list, for the scene switch.
    scene.buildScenes = {[&content, options](Scene& s) { BuildPlayScene(s, content, options); }};
}

// Shorthand for default options; the braces select the three-argument overload, so this does not
// call itself.
void BuildPlayScene(engine::Scene& scene, const ContentData& content) { BuildPlayScene(scene, content, {}); }
