#pragma once
// What the game needs of an ad-mediation service, and nothing more: a manager built from the service's
// own settings, banner views, full-screen adverts of two types, and six load/reward events.
//
// Facts every implementation keeps:
//   - loaded fires when an advert of a type is ready; failed to load carries an error with a message;
//   - for a rewarded advert, completed (the player earned the reward) always arrives before closed;
//     a rewarded advert closed early reports closed only;
//   - every event is raised on the main thread (from the service's own Advance/Tick, never from
//     another thread).
//
// The manager and its banner views are owned by the service; callers keep shared handles, so a
// handle held past the service's life stays safe to call (it just does nothing visible).
#include <memory>
#include <string>

#include "engine/Event.h"

namespace ads {

enum class AdType { Interstitial, Rewarded };

// Numbered as SetBannerSize(int) takes them.
enum class BannerSize : int {
    Standard = 0,         // 320 x 50, the start-up size
    Large = 1,            // 320 x 100
    MediumRectangle = 2,  // 300 x 250
    FullWidth = 3,        // window width x 50
};
constexpr int kBannerSizeCount = 4;

// Numbered as SetBannerPosition(int) takes them.
enum class BannerPosition : int {
    Bottom = 0,
    Top = 1,
    BottomLeft = 2,
    BottomRight = 3,
    TopLeft = 4,
    TopRight = 5,
    Center = 6,
};
constexpr int kBannerPositionCount = 7;

// Width and height in screen points of a size (FullWidth reports width 0: "as wide as the screen").
struct BannerExtent {
    float width = 320.0f;
    float height = 50.0f;
};
BannerExtent ExtentOf(BannerSize size);
const char* NameOf(BannerSize size);
const char* NameOf(BannerPosition position);

// A load failure.
class LoadError {
public:
    explicit LoadError(std::string message) : text(std::move(message)) {}
    // Human-readable, for a status line.
    const std::string& Message() const { return text; }

private:
    std::string text;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetPosition(BannerPosition position) = 0;
};

class MediationManager {
public:
    virtual ~MediationManager() = default;

    // A new, hidden banner view of the size.
    virtual std::shared_ptr<BannerView> CreateBannerView(BannerSize size) = 0;
    // Shows an advert of the type if the service has one ready; what happens next comes back as events.
    virtual void ShowAd(AdType type) = 0;

    // Subscribe/Unsubscribe on each; handlers run on the main thread in subscription order.
    engine::Event<> interstitialLoaded;
    engine::Event<const LoadError&> interstitialFailedToLoad;
    engine::Event<> rewardedLoaded;
    engine::Event<const LoadError&> rewardedFailedToLoad;
    engine::Event<> rewardedCompleted;
    engine::Event<> rewardedClosed;
};

class AdMediationService {
public:
    virtual ~AdMediationService() = default;
    // Builds a manager from the service's own settings.
    virtual std::shared_ptr<MediationManager> BuildManager() = 0;
};

// The process-wide service the game talks to (main thread only). Until one is installed, the first use
// installs a house-ad service with default settings. Installing hands the previous one back; nullptr
// goes back to the default. Managers built by a replaced service keep working for their handles' holders.
AdMediationService& CurrentService();
std::unique_ptr<AdMediationService> InstallService(std::unique_ptr<AdMediationService> service);

// Installs a service for its lifetime (tests, the front-end), then puts the previous one back.
class ScopedAdService {
public:
    explicit ScopedAdService(std::unique_ptr<AdMediationService> service)
        : previous(InstallService(std::move(service))) {}
    ~ScopedAdService() { InstallService(std::move(previous)); }
    ScopedAdService(const ScopedAdService&) = delete;
    ScopedAdService& operator=(const ScopedAdService&) = delete;

private:
    std::unique_ptr<AdMediationService> previous;
};

}  // namespace ads
