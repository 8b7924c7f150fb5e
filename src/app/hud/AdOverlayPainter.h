#pragma once
// The front-end side of the house adverts: installs the house-ad service from the content file and the
// command line, moves it on with real time, and draws what it shows with ImGui draw lists: a dimmed
// screen with an "Advert" card (a countdown, "Reward earned" once a video is earned, and a close button
// that is always there) for a full-screen advert, and a strip for each visible banner.
//
// While a full-screen advert is up the game is paused and muted, as a phone does when an advert covers
// it: the caller does not tick the scene or feed its sound, and keeps input from it. The game's own time
// scale is not touched.
#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/hud/UiLayout.h"
#include "services/HouseAdService.h"

struct StringTable;

struct ImDrawList;

namespace app {

class FontSet;

struct AdSetup {
    std::optional<bool> fill;                // --ads-fill yes|no
    std::optional<std::string> failMessage;  // --ads-fail MESSAGE
    std::optional<float> videoSeconds;       // --ad-seconds S
    bool autoplay = false;                   // the bot closes an earned video after a moment
    std::optional<ads::HouseAdSettings> fromContent;  // read with the content: the file is not read again
};

constexpr float kAutoplayCloseSeconds = 0.5f;  // how long the bot looks at "Reward earned"

// The content file's "ads" object (when it has one), then the flags over it. false + one line naming
// the file and the JSON path on a bad "ads" object.
bool MakeHouseAdSettings(const AdSetup& setup, const std::filesystem::path& contentFile, ads::HouseAdSettings* out,
                         std::string* error);
// MakeHouseAdSettings, then installs a house-ad service with the result as the process's ad service.
bool InstallHouseAds(const AdSetup& setup, const std::filesystem::path& contentFile, std::string* error);

// Moves the installed house-ad service on by real seconds; true while a full-screen advert covers the
// game (then the caller skips the scene's tick and its sound). False for any other service.
bool AdvanceHouseAds(float realSeconds);
bool HouseAdCovering();

// Where things go on a screen of `screen` points.
struct AdOverlayLayout {
    ScreenRect card;
    ScreenRect closeButton;
    ScreenRect title;
    ScreenRect picture;
    ScreenRect message;
    ScreenRect progressBar;
    ScreenRect badge;  // the "Ad" mark, top left of the card
};
// `fullScreen`: the interstitial fills the window (a video keeps its card).
AdOverlayLayout LayoutAdOverlay(glm::vec2 screen, float uiScale, bool fullScreen = false);
// Seconds an interstitial is up before its close appears: long enough to be seen as an advert.
inline constexpr float kInterstitialCloseAfter = 3.0f;
// Whether the overlay's close shows (and takes a click) now.
bool AdCloseShown(const ads::HouseAdOverlay& overlay);
ScreenRect BannerRect(const ads::HouseBanner& banner, glm::vec2 screen, float uiScale);

class AdOverlayPainter {
public:
    // The overlay's own captions, in the game's language ({n}: seconds left).
    struct Captions {
        std::string banner = "Boxer: smash every wall!";
        std::string badge = "Ad";
        std::string title = "Advert";
        std::string slogan = "BOXER: punch through every wall!";
        std::string rewardEarned = "Reward earned";
        std::string rewardIn = "Reward in {n} s";
        std::string backIn = "Back to the game in {n} s";
        // The table's texts in `language` where it has them; the English defaults stay for the rest.
        void Read(const StringTable& strings, const std::string& language);
    } captions;

    // Draws the installed house-ad service's banners and advert; a click or tap on the close button
    // closes the advert (read from ImGui's mouse state of this frame). Nothing for another service.
    void Paint(ImDrawList& draw, const FontSet& fonts, glm::vec2 screen, float uiScale);

private:
    void PaintBanners(const ads::HouseAdService& service, ImDrawList& draw, const FontSet& fonts, glm::vec2 screen,
                      float uiScale);
    void PaintAdvert(const ads::HouseAdOverlay& overlay, ImDrawList& draw, const FontSet& fonts, glm::vec2 screen,
                     float uiScale, bool closeHovered);

    std::vector<ads::HouseBanner> banners;  // reused every frame
};

}  // namespace app
