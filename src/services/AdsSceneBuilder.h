#pragma once
// The advert objects of the play scene, laid out and wired as the editor would: a screen canvas above
// the HUD holding the interstitial countdown (TimerBeforeAdsNB with its panel, the "3", "2", "1" steps,
// the backdrop and the continue button) and the two advert status lines of the service component.
//
// Call inside the scene's creation batch (Scene::Load), after the NimboGame object exists, so the
// status lines can be handed to it before it wakes.
//
// Wiring chosen here: the countdown dims the screen behind its panel; when the countdown ends (the
// interstitial has been requested, game time runs again) a "Continue" card stays over the dimmed game
// until the player taps it, which runs ContinueGame. Nothing waits on that tap.
#include <string>

namespace engine {
class Scene;
class GameObject;
class Text;
class Button;
class Image;
}  // namespace engine

class TimerBeforeAdsNB;

struct AdvertObjectsOptions {
    float fullscreenAdInterval = 180.0f;  // game seconds between interstitials
    bool showStatusLines = true;          // the small load-state lines in the bottom-left corner
    std::string countdownTitle = "Advert in";  // the captions, in the game's language
    std::string continueCaption = "Continue";
    std::string pausedCaption;  // over the continue button; none when empty
};

struct AdvertObjects {
    engine::GameObject* canvas = nullptr;
    TimerBeforeAdsNB* timer = nullptr;
    engine::GameObject* secondsPanel = nullptr;
    engine::GameObject* steps[3] = {nullptr, nullptr, nullptr};  // "3", "2", "1"
    engine::Image* backGround = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Text* interstitialStatus = nullptr;
    engine::Text* rewardedStatus = nullptr;
};

AdvertObjects BuildAdvertObjects(engine::Scene& scene, const AdvertObjectsOptions& options = {});
