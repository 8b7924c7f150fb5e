#pragma once
// The service component: created before every other component (execution order -100), it loads the
// player's progress into the process-wide record `savesData`, which every manager reads at start-up
// and writes back followed by SaveProgress(). It also owns the advert wiring (second section below).
//
// Who writes which member of savesData (each then calls SaveProgress unless noted):
//   saveDataStatisticsPlayer  PlayerStatisticsUi, after every change of damage, level or cups
//   savePetJson               SaveLoadPetManager; also when the avatar passes the gate or the finish
//   saveWeaponJson / saveTrailJson / saveSkinJson   the glove, trail and skin shop managers
//   openLevel                 the level gate, when its level first opens (no save of its own)
//   currentLevel              the level gate (+1, saves); the return trigger (-1, no save of its own)
//   soundOn                   AudioManager
//   tutorial                  Tutorial, when the guided tutorial completes
#include <filesystem>
#include <memory>
#include <string>

#include "core/JsonEnvironmentData.h"
#include "core/SavesNB.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "services/AdMediationService.h"

struct ProgressCopy;  // one copy of the record on disk, as the load found it

class NimboGame : public engine::Component {
public:
    NimboGame();

    // Set in the editor: keep one service object alive across scene loads.
    bool singleton = false;

    // The registered service component, or nullptr.
    static NimboGame* Instance() { return instance.Get(); }

    // Creation step: to the scene root as "NimboGame", register (see `singleton`), then LoadEditor().
    void Awake() override;

    // ===== Progress store =====================================================================
    // All static, main thread only. Every file failure is caught and logged ("IOException: " or
    // "Exception: " and the message); play goes on with the record in memory.

    static SavesNB savesData;                       // starts as a new record
    static JsonEnvironmentData EnvironmentData;  // language "ru" or "en" once loaded
    // Below the data folder; the full path is DataFolder() + this, unchanged (it starts with a slash).
    static constexpr const char* PATH_SAVES_EDITOR = "/NimboGame/WorkingData/Editor/SavesEditorNB.json";

    // The load sequence. A first run is one with no settings "FirstGame", no progress file and no
    // backup: the record is reset and the key set to 1; settings that lost the key beside existing
    // progress only get the key back (one warning). Then both the file and its backup are read and the
    // better copy is loaded (a clean one, the file first; else one that parsed); a damaged copy that is
    // not used is moved aside as "….damaged-<date-time>" (one warning). A copy that exists but cannot
    // be read (permissions, I/O) leaves both files alone and turns saving off for the session. With no
    // progress file left, one is written from the record. Then the system language picks
    // EnvironmentData.language. Stale temporaries of earlier processes are removed first.
    static void LoadEditor();

    // Takes savesData as the file's text now and hands it to engine::SaveWriter, which writes it by
    // atomic replace (at most once per two seconds of play, newest snapshot wins; SaveWriter::Flush()
    // waits for it); the file it replaces is kept as the backup first, when it is one this process read
    // or wrote. On failure the previous file stays as it was, and the failure goes to
    // SaveHealth::Saves() (one line, then one a minute, and the HUD notice).
    static void SaveProgress();
    static constexpr const char* kProgressKey = "progress";  // the progress file's SaveWriter key

    // Pumps the save writer with the play clock.
    void Update() override;

    // savesData becomes a new record with isFirstSession false, and the file (and its backup) is
    // deleted. Writes nothing: the caller decides when to save.
    static void ResetSaveProgress();

    // The platform has no leaderboard: only a notice in the debug log (services/LeaderboardNB.cpp).
    static void NewLeaderboardScores(const std::string& level, int cupCount);

    static std::filesystem::path ProgressFilePath();  // DataFolder() + PATH_SAVES_EDITOR
    // The previous good file, kept beside the progress file: "SavesEditorNB.json.bak".
    static std::filesystem::path ProgressBackupPath();

    // ===== Adverts ============================================================================
    // The advert half of this component (start-up wiring, rewarded and interstitial requests, the
    // reward event and the pacing clock) is declared here and defined in services/NimboGameAds.cpp.
    // Everything here runs on the main thread, the service's callbacks included.

    // Raised with the id of the latest rewarded request once the player has earned it. Offers subscribe
    // while enabled and act only on their own id.
    static engine::Event<int> RewardVideoEvent;
    // Interstitial pacing clock, game seconds: TimerBeforeAdsNB adds the game-time delta each frame and
    // clears it after an interstitial; every rewarded requester clears it with its request.
    static inline float timerShowAd = 0.0f;
    static constexpr float kBannerDelaySeconds = 90.0f;  // game time from CreateBanner to visible

    // Instance()->ShowRewardedAd(id); nothing without a registered instance.
    static void RewVideoShow(int id);
    // Remembers the id, clears the earned flag, asks the service for a rewarded video.
    void ShowRewardedAd(int index);
    // Instance()->ShowInterstitial(); nothing without a registered instance.
    static void FullscreenShow();
    // Asks the service for an interstitial: no pacing, no readiness check.
    void ShowInterstitial();

    // Hides the current banner, replaces it by a new hidden view of the size and shows the view held at
    // that moment after kBannerDelaySeconds of game time (each call starts its own delay).
    void CreateBanner(ads::BannerSize size);
    void ShowBanner();  // the current view, if any
    void HideBanner();  // the current view, if any
    // CreateBanner with the size numbered sizeID; an unknown number is logged and ignored.
    void SetBannerSize(int sizeID);
    // The current view's position numbered positionEnum; an unknown number is logged and ignored.
    void SetBannerPosition(int positionEnum);

    // Start-up: builds the manager, creates the standard banner, subscribes the six callbacks.
    void Start() override;
    // Removes the six callbacks when a manager was built.
    void OnDestroy() override;

    int indexShowReward = 0;        // id of the latest rewarded request
    bool userRewardEarned = false;  // the latest request has been rewarded

    // Set in the editor, optional: the load state of each advert type (and the reward notice).
    engine::Ref<engine::Text> interstitialStatus;
    engine::Ref<engine::Text> rewardedStatus;

    // Handles; the service owns both. Empty before Start / before the first banner.
    std::shared_ptr<ads::MediationManager> manager;
    std::shared_ptr<ads::BannerView> bannerView;

private:
    void OnInterstitialAdLoaded();
    void OnInterstitialAdFailedToLoad(const ads::LoadError& error);
    void OnRewardedAdLoaded();
    void OnRewardedAdFailedToLoad(const ads::LoadError& error);
    void OnRewardedAdCompleted();
    void OnRewardedAdClosed();
    engine::Routine BannerDelay();

    // Tokens of the six callbacks, in subscription order.
    engine::EventToken interstitialLoadedToken = 0;
    engine::EventToken interstitialFailedToken = 0;
    engine::EventToken rewardedLoadedToken = 0;
    engine::EventToken rewardedFailedToken = 0;
    engine::EventToken rewardedCompletedToken = 0;
    engine::EventToken rewardedClosedToken = 0;

public:
    // ===== End of adverts =====================================================================

    // True after a load found a progress file or backup it could not read: saving is off for the session.
    static bool SavingBlocked() { return savingBlocked; }

private:
    static void LoadCopies(ProgressCopy& file, ProgressCopy& backup);
    static void WriteProgress(const std::filesystem::path& file, const std::string& text);  // writer thread

    static engine::Ref<NimboGame> instance;
    // The file at this path holds what this process last read from or wrote to it, so it may become
    // the backup. Empty while the file on disk is unknown or unreadable: an unreadable file must never
    // replace a good backup.
    static std::filesystem::path knownGoodFile;
    static inline bool savingBlocked = false;
};
