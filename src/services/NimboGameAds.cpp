// The advert half of NimboGame: the door to the ad-mediation service.
#include <string>

#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "services/AdMediationService.h"

using engine::Log;

namespace {

// Connects NimboGame to the ad manager that the current service builds. Start builds the manager,
// creates the first banner and subscribes six handlers; OnDestroy removes them by their tokens.
// The static calls find the game instance and pass show requests on to the manager. Results come
// back through the handlers, which write status texts and, for a completed video, raise
// RewardVideoEvent with the index kept from the request.
constexpr const char* kReady = "Ready";
constexpr const char* kRewardEarned = "User reward earned";
constexpr const char* kNotRewarded = "User are not rewarded";

void ShowStatus(const engine::Ref<engine::Text>& status, const std::string& text) {
    if (engine::Text* widget = status.Get()) widget->text = text;
}

}  // namespace

void NimboGame::RewVideoShow(int id) {
    if (NimboGame* game = Instance()) game->ShowRewardedAd(id);
}

void NimboGame::ShowRewardedAd(int index) {
    // The index waits here until OnRewardedAdCompleted reports it: RewVideoShow(2) stores 2, and
    // completion invokes RewardVideoEvent with 2.
    indexShowReward = index;
    // Cleared before the show, or a reward earned earlier would make OnRewardedAdClosed treat this
    // video as earned too.
    userRewardEarned = false;
    if (manager) manager->ShowAd(ads::AdType::Rewarded);
}

void NimboGame::FullscreenShow() {
    if (NimboGame* game = Instance()) game->ShowInterstitial();
}

void NimboGame::ShowInterstitial() {
    if (manager) manager->ShowAd(ads::AdType::Interstitial);
}

// ----- Start-up and destruction ---------------------------------------------------------------

void NimboGame::Start() {
    manager = ads::CurrentService().BuildManager();
    // Without a manager the component goes on without adverts: show requests, banner creation and
    // OnDestroy each test `manager` first.
    if (!manager) {
        Log::Error("Ads: the ad service built no manager; adverts are off");
        return;
    }
    CreateBanner(ads::BannerSize::Standard);

    // A handler may outlive this component only if OnDestroy never ran; the Ref makes that harmless.
    engine::Ref<NimboGame> self(this);
    interstitialLoadedToken = manager->interstitialLoaded.Subscribe([self] {
        if (self) self->OnInterstitialAdLoaded();
    });
    interstitialFailedToken = manager->interstitialFailedToLoad.Subscribe([self](const ads::LoadError& error) {
        if (self) self->OnInterstitialAdFailedToLoad(error);
    });
    rewardedLoadedToken = manager->rewardedLoaded.Subscribe([self] {
        if (self) self->OnRewardedAdLoaded();
    });
    rewardedFailedToken = manager->rewardedFailedToLoad.Subscribe([self](const ads::LoadError& error) {
        if (self) self->OnRewardedAdFailedToLoad(error);
    });
    rewardedCompletedToken = manager->rewardedCompleted.Subscribe([self] {
        if (self) self->OnRewardedAdCompleted();
    });
    rewardedClosedToken = manager->rewardedClosed.Subscribe([self] {
        if (self) self->OnRewardedAdClosed();
    });
}

void NimboGame::OnDestroy() {
    // No manager means Start returned before subscribing, so there are no tokens to give back.
    if (!manager) return;
    manager->interstitialLoaded.Unsubscribe(interstitialLoadedToken);
    manager->interstitialFailedToLoad.Unsubscribe(interstitialFailedToken);
    manager->rewardedLoaded.Unsubscribe(rewardedLoadedToken);
    manager->rewardedFailedToLoad.Unsubscribe(rewardedFailedToken);
    manager->rewardedCompleted.Unsubscribe(rewardedCompletedToken);
    manager->rewardedClosed.Unsubscribe(rewardedClosedToken);
}

// ----- Banner ----------------------------------------------------------------------------------

void NimboGame::CreateBanner(ads::BannerSize size) {
    // The old view is hidden before its pointer is replaced, since ShowBanner and HideBanner reach
    // only the current view.
    if (bannerView) bannerView->SetVisible(false);
    if (!manager) return;
    bannerView = manager->CreateBannerView(size);
    // The new view is made visible after kBannerDelaySeconds by the routine, unless ShowBanner
    // does it sooner.
    StartRoutine(BannerDelay());
}

engine::Routine NimboGame::BannerDelay() {
    co_await engine::Wait(kBannerDelaySeconds);
    // Whatever view is current by now: a newer CreateBanner may have replaced the one this delay began with.
    if (bannerView) bannerView->SetVisible(true);
}

void NimboGame::ShowBanner() {
    if (bannerView) bannerView->SetVisible(true);
}

void NimboGame::HideBanner() {
    if (bannerView) bannerView->SetVisible(false);
}

void NimboGame::SetBannerSize(int sizeID) {
    // Checked before the cast, so only 0 to kBannerSizeCount - 1 ever become a BannerSize;
    // anything else leaves the current banner as it is.
    if (sizeID < 0 || sizeID >= ads::kBannerSizeCount) {
        Log::Warning("SetBannerSize: no banner size " + std::to_string(sizeID) + "; use 0 to " +
                     std::to_string(ads::kBannerSizeCount - 1));
        return;
    }
    // A new size means a new view, so the banner goes away and returns after the delay, whereas a
    // new position moves the view already there.
    CreateBanner(static_cast<ads::BannerSize>(sizeID));
}

void NimboGame::SetBannerPosition(int positionEnum) {
    if (positionEnum < 0 || positionEnum >= ads::kBannerPositionCount) {
        Log::Warning("SetBannerPosition: no banner position " + std::to_string(positionEnum) + "; use 0 to " +
                     std::to_string(ads::kBannerPositionCount - 1));
        return;
    }
    if (bannerView) bannerView->SetPosition(static_cast<ads::BannerPosition>(positionEnum));
}

// ----- Service callbacks -----------------------------------------------------------------------

void NimboGame::OnInterstitialAdLoaded() { ShowStatus(interstitialStatus, kReady); }

void NimboGame::OnInterstitialAdFailedToLoad(const ads::LoadError& error) {
    ShowStatus(interstitialStatus, error.Message());
}

void NimboGame::OnRewardedAdLoaded() { ShowStatus(rewardedStatus, kReady); }

void NimboGame::OnRewardedAdFailedToLoad(const ads::LoadError& error) {
    ShowStatus(rewardedStatus, error.Message());
}

void NimboGame::OnRewardedAdCompleted() {
    // Set before the event is raised, so the flag already holds when reward handlers run and when
    // the closed event follows.
    userRewardEarned = true;
    ShowStatus(rewardedStatus, kRewardEarned);
    RewardVideoEvent.Invoke(indexShowReward);
}

void NimboGame::OnRewardedAdClosed() {
    // An earned video also reports closed; it stops here, so the log line and the analytics event
    // cover only videos closed without a reward.
    if (userRewardEarned) return;
    Log::Info(kNotRewarded);
    if (AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance())
        analytics->LogVideoAdsFinish("ads_offer", "rewarded", "close");
}
