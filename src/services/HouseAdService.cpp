/*
 * Plays the part of an advert service in memory, with timers in place of real loading. The service
 * and its managers work on one HouseAdShared, which holds the settings, the manager list and the
 * single advert on screen. Advance moves the load timers first and that advert second, and the
 * managers raise events along the way. Each advert type goes from Loading to Ready, to Showing and
 * back to Loading on close; a failed load waits in Failed before loading again. Managers and
 * banners are listed weakly, so they end with their last handle.
 */
#include "services/HouseAdService.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

using engine::Log;

namespace ads {

class HouseAdManager;

// The service keeps this alive and managers hold it weakly, so after the service is gone their
// lock fails and ShowAd does nothing. overlay and overlayOwner are set and cleared together.
struct HouseAdShared {
    HouseAdSettings settings;
    std::vector<std::weak_ptr<HouseAdManager>> managers;
    std::optional<HouseAdOverlay> overlay;
    HouseAdManager* overlayOwner = nullptr;  // cleared by the owner's destructor
};

namespace {

float Clamped(float value, float min, float max, float fallback) {
    // std::clamp would hand NaN straight back, so values that are not finite take the fallback.
    if (!std::isfinite(value)) return fallback;
    return std::clamp(value, min, max);
}

// Out-of-range values set in code (the parsers refuse them) are pulled back into range.
HouseAdSettings Sanitized(HouseAdSettings s) {
    const HouseAdSettings defaults;
    s.videoSeconds = Clamped(s.videoSeconds, kMinAdSeconds, kMaxAdSeconds, defaults.videoSeconds);
    s.interstitialSeconds = Clamped(s.interstitialSeconds, kMinAdSeconds, kMaxAdSeconds, defaults.interstitialSeconds);
    s.loadSeconds = Clamped(s.loadSeconds, 0.0f, kMaxAdSeconds, defaults.loadSeconds);
    s.retrySeconds = Clamped(s.retrySeconds, kMinAdSeconds, kMaxAdSeconds, defaults.retrySeconds);
    if (!std::isfinite(s.autoCloseSeconds)) s.autoCloseSeconds = defaults.autoCloseSeconds;
    // Only the upper end is limited: a negative value means no automatic close and has to survive
    // this step.
    s.autoCloseSeconds = std::min(s.autoCloseSeconds, kMaxAdSeconds);
    return s;
}

class HouseBannerView : public BannerView {
public:
    explicit HouseBannerView(BannerSize size) { banner.size = size; }
    void SetVisible(bool value) override { visible = value; }
    void SetPosition(BannerPosition position) override { banner.position = position; }

    HouseBanner banner;
    bool visible = false;  // a new view starts hidden
};

}  // namespace

// Load slots belong to each manager while the overlay is shared, so two managers can both have an
// advert ready but only one can be on screen.
class HouseAdManager : public MediationManager {
public:
    explicit HouseAdManager(std::weak_ptr<HouseAdShared> owner) : shared(std::move(owner)) {
        if (auto s = shared.lock()) {
            interstitial.timer = s->settings.loadSeconds;
            rewarded.timer = s->settings.loadSeconds;
        }
    }

    // Dropping the last handle during an advert takes the advert down without a closed event;
    // otherwise overlayOwner would point at a destroyed manager.
    ~HouseAdManager() override {
        if (auto s = shared.lock(); s && s->overlayOwner == this) {
            s->overlay.reset();
            s->overlayOwner = nullptr;
        }
    }

    std::shared_ptr<BannerView> CreateBannerView(BannerSize size) override {
        auto view = std::make_shared<HouseBannerView>(size);
        // Sweeping expired entries at each creation keeps discarded views from piling up in the
        // list.
        std::erase_if(banners, [](const std::weak_ptr<HouseBannerView>& b) { return b.expired(); });
        banners.push_back(view);
        return view;
    }

    // A dropped request raises no event, so a caller waiting for closed will not hear of it.
    void ShowAd(AdType type) override {
        auto s = shared.lock();
        if (!s) return;
        const char* name = type == AdType::Rewarded ? "rewarded" : "interstitial";
        if (s->overlay) {
            Log::Info(std::string("Ads: an advert is already on screen; the ") + name + " request is dropped");
            return;
        }
        Slot& slot = SlotOf(type);
        if (slot.state != Slot::State::Ready) {
            Log::Info(std::string("Ads: no ") + name + " advert is loaded yet; the request is dropped");
            return;
        }
        // Showing keeps AdvanceSlot away from this slot until Close sends it back to Loading.
        slot.state = Slot::State::Showing;
        HouseAdOverlay overlay;
        overlay.type = type;
        overlay.length = type == AdType::Rewarded ? s->settings.videoSeconds : s->settings.interstitialSeconds;
        s->overlay = overlay;
        s->overlayOwner = this;
    }

    void AdvanceLoads(float dt, const HouseAdSettings& settings) {
        AdvanceSlot(interstitial, AdType::Interstitial, dt, settings);
        AdvanceSlot(rewarded, AdType::Rewarded, dt, settings);
    }

    // Called only for the owner of the advert on screen.
    void AdvanceOverlay(float dt, HouseAdShared& s) {
        // This reference points into the shared optional, which a handler can reset, so the code
        // after the event reads through s again.
        HouseAdOverlay& overlay = *s.overlay;
        overlay.elapsed += dt;
        if (overlay.type == AdType::Interstitial) {
            if (overlay.elapsed >= overlay.length) Close(s);
            return;
        }
        if (!overlay.completed && overlay.elapsed >= overlay.length) {
            overlay.completed = true;
            rewardedCompleted.Invoke();
            // A handler may have closed it already.
            if (!s.overlay || s.overlayOwner != this) return;
        }
        const float autoClose = s.settings.autoCloseSeconds;
        // With length 15 and autoClose 3 the advert closes at 18 s; 0 closes it in the step that
        // completes it, and a negative value leaves it up until CloseOverlay.
        if (s.overlay->completed && autoClose >= 0.0f && s.overlay->elapsed >= s.overlay->length + autoClose) Close(s);
    }

    // Needs an overlay on screen and copies its type before the reset. A rewarded advert ended
    // early passes here with completed still false, so only closed goes out.
    void Close(HouseAdShared& s) {
        const AdType type = s.overlay->type;
        s.overlay.reset();
        s.overlayOwner = nullptr;
        Slot& slot = SlotOf(type);
        slot.state = Slot::State::Loading;
        slot.timer = s.settings.loadSeconds;
        // State first: a handler may ask for the next advert at once.
        if (type == AdType::Rewarded) rewardedClosed.Invoke();
    }

    void VisibleBanners(std::vector<HouseBanner>& out) const {
        for (const auto& weak : banners)
            if (auto view = weak.lock(); view && view->visible) out.push_back(view->banner);
    }

private:
    struct Slot {
        enum class State { Loading, Ready, Failed, Showing };
        State state = State::Loading;
        float timer = 0.0f;  // seconds left to load (Loading) or to the next try (Failed)
    };

    Slot& SlotOf(AdType type) { return type == AdType::Rewarded ? rewarded : interstitial; }

    // One change of state at most per call, so a long step cannot spin through load/retry cycles.
    void AdvanceSlot(Slot& slot, AdType type, float dt, const HouseAdSettings& settings) {
        // Ready waits for ShowAd and Showing for Close; neither runs on the timer.
        if (slot.state == Slot::State::Ready || slot.state == Slot::State::Showing) return;
        slot.timer -= dt;
        // Time left over is dropped: a 5 s step on a 1 s load gives Ready, and the other 4 s are
        // not carried on.
        if (slot.timer > 0.0f) return;
        if (slot.state == Slot::State::Failed) {
            slot.state = Slot::State::Loading;
            slot.timer = settings.loadSeconds;
            return;
        }
        const bool rewardedType = type == AdType::Rewarded;
        // A fail message makes the load fail even when fill is true.
        if (settings.failMessage.empty() && settings.fill) {
            // Set before the event, so a loaded handler that calls ShowAd at once finds the slot
            // Ready.
            slot.state = Slot::State::Ready;
            (rewardedType ? rewardedLoaded : interstitialLoaded).Invoke();
            return;
        }
        slot.state = Slot::State::Failed;
        slot.timer = settings.retrySeconds;
        const LoadError error(settings.failMessage.empty() ? std::string(kNoFillMessage) : settings.failMessage);
        (rewardedType ? rewardedFailedToLoad : interstitialFailedToLoad).Invoke(error);
    }

    std::weak_ptr<HouseAdShared> shared;
    Slot interstitial;
    Slot rewarded;
    std::vector<std::weak_ptr<HouseBannerView>> banners;
};

HouseAdService::HouseAdService(HouseAdSettings settings) : shared(std::make_shared<HouseAdShared>()) {
    shared->settings = Sanitized(std::move(settings));
}

HouseAdService::~HouseAdService() = default;

std::shared_ptr<MediationManager> HouseAdService::BuildManager() {
    auto manager = std::make_shared<HouseAdManager>(shared);
    std::erase_if(shared->managers, [](const std::weak_ptr<HouseAdManager>& m) { return m.expired(); });
    shared->managers.push_back(manager);
    return manager;
}

void HouseAdService::Advance(float realSeconds) {
    // Negative or non-finite steps count as zero, so timers cannot run backwards.
    const float dt = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0f) : 0.0f;
    // A snapshot: handlers may build managers or drop handles while events go out.
    std::vector<std::shared_ptr<HouseAdManager>> live;
    for (const auto& weak : shared->managers)
        if (auto manager = weak.lock()) live.push_back(std::move(manager));

    // Because loads go first, an advert shown from a loaded handler already advances by dt in this
    // same call.
    for (const auto& manager : live) manager->AdvanceLoads(dt, shared->settings);
    if (!shared->overlay) return;
    for (const auto& manager : live) {
        if (manager.get() != shared->overlayOwner) continue;
        manager->AdvanceOverlay(dt, *shared);
        // Stops here because a handler may have put up another manager's advert, which must not be
        // advanced in this pass too.
        break;
    }
}

const HouseAdOverlay* HouseAdService::Overlay() const { return shared->overlay ? &*shared->overlay : nullptr; }

void HouseAdService::CloseOverlay() {
    if (!shared->overlay || !shared->overlayOwner) return;
    // A closed handler may drop the caller's last handle, which would destroy the manager while
    // Close is still running.
    std::shared_ptr<HouseAdManager> owner;  // held for the dispatch
    for (const auto& weak : shared->managers) {
        auto manager = weak.lock();
        if (manager.get() == shared->overlayOwner) owner = std::move(manager);
    }
    if (owner) owner->Close(*shared);
}

void HouseAdService::VisibleBanners(std::vector<HouseBanner>& out) const {
    // Replaces what the caller had in out; banners follow manager order, then creation order
    // within each manager.
    out.clear();
    for (const auto& weak : shared->managers)
        if (auto manager = weak.lock()) manager->VisibleBanners(out);
}

const HouseAdSettings& HouseAdService::Settings() const { return shared->settings; }

// Timers already running and the length of an advert on screen keep their old values;
// autoCloseSeconds is read live and applies at once.
void HouseAdService::SetSettings(const HouseAdSettings& settings) { shared->settings = Sanitized(settings); }

// Null when the installed service is of another kind, so callers must test the result.
HouseAdService* CurrentHouseAds() { return dynamic_cast<HouseAdService*>(&CurrentService()); }

}  // namespace ads
