#pragma once
// The play scene's builders, one per part of the level, and the small helpers they share. Only the
// PlayScene*.cpp files include this; everything else uses BuildPlayScene.
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/ContentData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "models/BoxerModel.h"
#include "models/MeshParts.h"
#include "scene/PlayScene.h"

namespace engine {
class Animator;
class Button;
class ModalWindow;
class CameraRig;
class CharacterMotor;
class Image;
class SoundSource;
}  // namespace engine
class ExampleCharacterController;
class ShopWeaponManager;
class ShopTrailManager;
class ShopSkinManager;

namespace playscene {

// ---- Helpers ----
engine::Material ToMaterial(const MaterialDef& def);
// A visible solid box (mesh + collider) whose base sits at `base`.
engine::GameObject& SolidBox(engine::Scene& scene, std::string name, engine::Transform* parent, glm::vec3 base,
                             glm::vec3 size, const engine::Material& material);
// An invisible solid box, centred at `center`.
engine::GameObject& Blocker(engine::Scene& scene, std::string name, glm::vec3 center, glm::vec3 size);

// UI: a fixed-size element at an anchor of its parent, offset in canvas units.
engine::GameObject& UiElement(engine::Scene& scene, std::string name, engine::Transform& parent, glm::vec2 anchor,
                              glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f});
engine::GameObject& UiStretch(engine::Scene& scene, std::string name, engine::Transform& parent, float margin = 0.0f);
engine::Text& Label(engine::GameObject& element, std::string text, float fontSize,
                    engine::TextAlign align = engine::TextAlign::Center, glm::vec4 color = glm::vec4(1.0f));
engine::Image& Picture(engine::GameObject& element, std::string sprite, glm::vec4 color = glm::vec4(1.0f),
                       float cornerRadius = 12.0f);
// A world-space canvas of the given size in canvas units, at a local position under `parent`.
// A caption of our own from the content's string table, in the game's language (GameLanguage()).
std::string Caption(const ContentData& content, std::string_view key);

engine::GameObject& WorldCanvas(engine::Scene& scene, std::string name, engine::Transform& parent, glm::vec3 position,
                                glm::vec2 size, float worldUnitsPerUnit = 0.01f);

// ---- Parts (each in the order BuildPlayScene calls them) ----
void BuildServices(engine::Scene& scene, const ContentData& content, const PlaySceneOptions& options);

struct Avatar {
    engine::GameObject* object = nullptr;
    engine::CharacterMotor* motor = nullptr;
    ExampleCharacterController* controller = nullptr;
    engine::Animator* animator = nullptr;
    engine::SoundSource* punchSound = nullptr;
    engine::GameObject* levelUpEffect = nullptr;
    BoxerModel model;  // the body meshes a skin re-textures and the glove anchors
};
Avatar BuildAvatar(engine::Scene& scene, const ContentData& content);
void BuildCamera(engine::Scene& scene, const ContentData& content, Avatar& avatar);

void BuildWorld(engine::Scene& scene, const ContentData& content);
// One piece of the level's decor (tree, rock, bench, flag) in the given colours, under `parent`.
struct DecorColors {
    glm::vec4 trunk{0.55f, 0.36f, 0.2f, 1.0f};
    glm::vec4 leaves{0.2f, 0.58f, 0.26f, 1.0f};
    glm::vec4 leavesTop{0.3f, 0.68f, 0.3f, 1.0f};
    glm::vec4 rock{0.6f, 0.6f, 0.64f, 1.0f};
    bool snowCaps = false;
};
void BuildDecor(engine::Scene& scene, const DecorDef& d, const DecorColors& colors, engine::Transform* parent);
void BuildBag(engine::Scene& scene, const ContentData& content);
void BuildWalls(engine::Scene& scene, const ContentData& content);

// The HUD's parts that the level's components refer to. Its layers, drawn in this order (later above):
// the HUD's own items, `extras` (what each subsystem adds to the play screen: boost buttons, reward
// containers), `menu` (the column of window buttons down the right edge), `windows` (modal windows and
// popups, above everything).
struct Hud {
    engine::GameObject* canvas = nullptr;
    engine::Transform* extras = nullptr;
    engine::Transform* menu = nullptr;
    engine::Transform* windows = nullptr;
    int menuButtonCount = 0;
    engine::GameObject* doubleReward = nullptr;  // CanvasGroup window
    engine::Text* doubleRewardAmount = nullptr;
    engine::GameObject* doubleRewardButton = nullptr;
    engine::GameObject* declineButton = nullptr;
    engine::GameObject* finishBurst = nullptr;  // CanvasGroup: "+cups" at a finish
    engine::Text* finishBurstText = nullptr;
    engine::GameObject* levelBanner = nullptr;  // CanvasGroup: "Level N!"
    engine::Text* levelBannerText = nullptr;
};
// The HUD itself with PlayerStatisticsUi, the sound switch and the touch containers.
Hud BuildHud(engine::Scene& scene, const ContentData& content, const PlaySceneOptions& options, const Avatar& avatar);
// The HUD's places in a window held upright (HudShape); after everything on the HUD is built.
void BuildHudShape(engine::Scene& scene, const ContentData& content, const PlaySceneOptions& options, const Hud& hud);
// A pill button with a centred caption.
engine::Button& TextButton(engine::Scene& scene, engine::Transform& parent, const char* name, glm::vec2 anchor,
                           glm::vec2 size, glm::vec2 offset, glm::vec4 color, const std::string& caption,
                           float fontSize);
// Keeps a TextButton's caption clear of an icon of `left` units at its left end (it shrinks to fit).
void LeaveRoomForIcon(engine::Button& button, float left);
// The next button of the HUD's menu column (Pets, Shop, Gifts, ...): an icon with its caption under it.
engine::Button& HudMenuButton(engine::Scene& scene, Hud& hud, const char* name, std::string sprite,
                              const std::string& caption);

// A modal window in the HUD's window layer, built closed: Open() it from its button. The ✕, Esc and the
// gamepad's B call modal->Close() (set modal->closeAction for more than hiding it).
struct Window {
    engine::GameObject* root = nullptr;  // full screen: the dimmer that takes clicks beside the panel
    engine::ModalWindow* modal = nullptr;
    engine::Transform* panel = nullptr;  // the rounded panel (size as asked)
    engine::Transform* body = nullptr;   // the panel below its title bar, with a 20-unit margin
    engine::Text* title = nullptr;
    engine::Button* close = nullptr;
};
Window BuildWindow(engine::Scene& scene, Hud& hud, const char* name, const std::string& title, std::string icon,
                   glm::vec2 size);

void BuildFinish(engine::Scene& scene, const ContentData& content, const Hud& hud);
// The feedback of play (GameFeel): sounds, shake and hit pause on a wall break, the finish burst, the new
// level's banner; and the level of play's wall bars. After the walls, the finish and the HUD.
void BuildFeel(engine::Scene& scene, const ContentData& content, const Hud& hud, const Avatar& avatar);
// "Progress is not being saved: …" while saving fails (PlaySceneSaveNotice.cpp).
void BuildSaveNotice(engine::Scene& scene, const ContentData& content, const Hud& hud);
void BuildGate(engine::Scene& scene, const ContentData& content);
void BuildReturnTrigger(engine::Scene& scene, const ContentData& content);
// The rival boxers of the content's list, the training area they use, and the roster of each level.
void BuildRivals(engine::Scene& scene, const ContentData& content);

// The glove, trail and skin shops: managers, the avatar's glove anchors, skin and trail, the Shop button
// and window, the reward containers and zones (PlaySceneShops.cpp, PlaySceneShopsWindow.cpp).
void BuildShops(engine::Scene& scene, const ContentData& content, Hud& hud, const Avatar& avatar);
void BuildShopWindow(engine::Scene& scene, const ContentData& content, Hud& hud, ShopWeaponManager& gloves,
                     ShopTrailManager& trails, ShopSkinManager& skins);
// The sceneries of the levels and the selector that shows the current level's.
void BuildSceneries(engine::Scene& scene, const ContentData& content);
// The tutorial's targets, guide line, step captions and counters.
void BuildTutorial(engine::Scene& scene, const ContentData& content, const Hud& hud, const Avatar& avatar);
// After the tutorial: the next goal's caption and line, and the arrow to the Pets button (GoalGuide).
void BuildGoalGuide(engine::Scene& scene, const ContentData& content, const Hud& hud, const Avatar& avatar);
// The leaderboard window and its button in the menu column.
void BuildLeaderboard(engine::Scene& scene, const ContentData& content, Hud& hud);
// The pet catalogue, the roster window with its HUD button, the new-pet popup and the follow slots round
// the avatar (PlayScenePets.cpp); then the pet shop's zone in the level.
void BuildPets(engine::Scene& scene, const ContentData& content, Hud& hud, const Avatar& avatar);
void BuildPetShopZone(engine::Scene& scene, const ContentData& content, Hud& hud);
// The boost buttons, toggles and offer pads, the gift panel and the fortune wheel (PlaySceneRewards.cpp).
void BuildRewards(engine::Scene& scene, const ContentData& content, Hud& hud, const Avatar& avatar);

}  // namespace playscene
