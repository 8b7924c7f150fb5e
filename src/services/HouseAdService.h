#pragma once
// The default ad service: the game's own adverts, with no network. A headless state machine on REAL
// time, advanced by whoever runs the frame (the front-end, the headless runner or a test), that the
// front-end draws: a full-screen overlay for the advert on screen and a strip for each visible banner.
//
//   load      each advert type loads for loadSeconds, then is ready ("loaded") or fails ("failed to load"
//             with failMessage, or "No fill" when fill is off) and is tried again retrySeconds later
//   rewarded  shows for videoSeconds, then reports completed and waits for the close button, which
//             reports closed; closed earlier reports closed only
//   interstitial  shows for interstitialSeconds and closes by itself (or by the close button)
//   after an advert closes, its type loads again
//
// One advert is on screen at a time: a request while one is up, or for a type that is not ready, is
// logged and dropped, as a mediation service drops a show without a loaded advert. Every event is
// raised from Advance or CloseOverlay, so always on the caller's (main) thread.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/AdMediationService.h"

namespace ads {

struct HouseAdSettings {
    bool fill = true;                  // false: every load fails with "No fill"
    std::string failMessage;           // not empty: every load fails with this message
    float videoSeconds = 5.0f;         // real seconds before a rewarded video is earned
    float interstitialSeconds = 2.0f;  // real seconds an interstitial stays up
    float loadSeconds = 0.5f;          // real seconds to load an advert
    float retrySeconds = 5.0f;         // real seconds from a failed load to the next try
    // Real seconds after which a finished rewarded video closes itself, as a player tapping the close
    // button would; negative = never (a person closes it). The autoplay bot sets it.
    float autoCloseSeconds = -1.0f;
};

constexpr std::string_view kNoFillMessage = "No fill";
constexpr float kMinAdSeconds = 0.1f;
constexpr float kMaxAdSeconds = 600.0f;

// The "ads" object of the content file, every member optional:
//   {"fill": true, "failMessage": "", "videoSeconds": 5, "interstitialSeconds": 2,
//    "loadSeconds": 0.5, "retrySeconds": 5}
// Returns the defaults when the file has no "ads" object; nullopt with `error` set ("<path>: /ads/videoSeconds:
// ...") when it has a bad one or the file cannot be read.
std::optional<HouseAdSettings> ReadHouseAdSettings(const std::filesystem::path& contentFile, std::string& error);
std::optional<HouseAdSettings> ParseHouseAdSettings(std::string_view contentText, std::string_view sourceName,
                                                    std::string& error);
// The same from the content document already parsed (the content loader's), so the file is parsed once.
std::optional<HouseAdSettings> ReadHouseAdSettings(const nlohmann::json& document, std::string_view sourceName,
                                                   std::string& error);

// The advert on screen.
struct HouseAdOverlay {
    AdType type = AdType::Interstitial;
    float elapsed = 0.0f;    // real seconds on screen
    float length = 0.0f;     // rewarded: seconds until earned; interstitial: seconds until it closes
    bool completed = false;  // rewarded: the reward has been reported
    float Remaining() const { return length > elapsed ? length - elapsed : 0.0f; }
};

struct HouseBanner {
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::Bottom;
};

struct HouseAdShared;

class HouseAdService : public AdMediationService {
public:
    explicit HouseAdService(HouseAdSettings settings = {});
    ~HouseAdService() override;

    // A manager that starts loading both advert types at once. Kept alive by its handles.
    std::shared_ptr<MediationManager> BuildManager() override;

    // Moves every load, retry and the advert on screen on by real seconds (negative counts as 0).
    void Advance(float realSeconds);

    // The advert on screen, or nullptr. Valid until the next Advance or CloseOverlay.
    const HouseAdOverlay* Overlay() const;
    bool OverlayUp() const { return Overlay() != nullptr; }
    // The close button (always offered): a rewarded video reports closed, after completed if it was earned.
    void CloseOverlay();

    // Every visible banner of every live manager, oldest first.
    void VisibleBanners(std::vector<HouseBanner>& out) const;

    const HouseAdSettings& Settings() const;
    // Applies to loads that start from now on.
    void SetSettings(const HouseAdSettings& settings);

private:
    std::shared_ptr<HouseAdShared> shared;
};

// The installed service when it is a house-ad service, else nullptr.
HouseAdService* CurrentHouseAds();

}  // namespace ads
