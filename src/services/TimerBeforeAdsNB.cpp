/*
 * Runs the pause and countdown before an interstitial. Update adds scaled frame time to the shared
 * clock NimboGame::timerShowAd, and WatchRoutine compares it with the interval about once a
 * second. When it is due and MayShow agrees, the watch stops game time and starts
 * CountdownRoutine, which shows the objects, requests the advert, resets the clock and starts a
 * new watch. `counting` marks the stretch with time held, so disabling, enabling and destroying
 * can adjust the time scale.
 */
#include "services/TimerBeforeAdsNB.h"

#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/ModalWindow.h"

using engine::Log;

void TimerBeforeAdsNB::Start() {
    // A duplicate removed itself in its creation step and must not run a second countdown.
    if (Instance() != this) return;

    showInter = true;
    if (engine::Button* button = continueButton.Get()) {
        engine::Ref<TimerBeforeAdsNB> self(this);
        continueToken = button->onClick.Subscribe([self] {
            if (self) self->ContinueGame();
        });
        // Remembers which button the token came from, so OnDestroy unsubscribes from that one even
        // if continueButton is set to another later.
        subscribedButton = continueButton;
    }
    SetPanelActive(false);
    HideAllSecondObjects();

    // With nothing to count down the watch never starts, so this component requests no
    // interstitial.
    if (secondObjects.empty()) {
        Log::Error(kEmptyArrayError);
        return;
    }
    StartRoutine(WatchRoutine());
}

// An open window (the doubled reward, a shop) holds the countdown off as the reward offers do: it never
// draws over a window, and starts once the window closes.
bool TimerBeforeAdsNB::MayShow() const { return showInter && !engine::ModalWindow::AnyOpen(scene()); }

void TimerBeforeAdsNB::Update() { NimboGame::timerShowAd += scene().time.deltaTime; }

void TimerBeforeAdsNB::OnDestroy() {
    if (engine::Button* button = subscribedButton.Get()) button->onClick.Unsubscribe(continueToken);
    // Game time must not stay stopped because the manager went away mid-countdown.
    if (counting) scene().time.timeScale = 1.0f;
}

void TimerBeforeAdsNB::OnDisable() {
    if (counting) scene().time.timeScale = 1.0f;
}

void TimerBeforeAdsNB::OnEnable() {
    // `counting` is false until a countdown begins, so an ordinary enable leaves the time scale
    // alone.
    if (counting) scene().time.timeScale = 0.0f;
}

void TimerBeforeAdsNB::ContinueGame() {
    scene().time.timeScale = 1.0f;
    if (engine::Button* button = continueButton.Get()) button->gameObject().SetActive(false);
    if (engine::Image* image = backGround.Get()) image->gameObject().SetActive(false);
}

engine::Routine TimerBeforeAdsNB::WatchRoutine() {
    bool done = false;
    while (!done) {
        // With an interval of 180 the clock may pass it between two looks; the next look catches
        // it because the test is >=.
        if (NimboGame::timerShowAd >= fullscreenAdInterval) {
            // Due but blocked: the wait ends when showInter is set and no modal window is open,
            // with game time still running meanwhile.
            if (!MayShow()) co_await engine::WaitUntil([this] { return MayShow(); });
            counting = true;
            scene().time.timeScale = 0.0f;
            onShowTimer.Invoke();
            objSecCounter = 0;
            SetPanelActive(true);
            StartRoutine(CountdownRoutine());
            // Ends the loop after the one-second wait below; the countdown starts the next watch
            // itself.
            done = true;
        }
        if (realtimeSeconds)
            co_await engine::WaitRealtime(1.0);
        else
            co_await engine::Wait(1.0);
    }
}

engine::Routine TimerBeforeAdsNB::CountdownRoutine() {
    const int count = static_cast<int>(secondObjects.size());
    while (true) {
        // Tested before each step, so a countdown blocked midway keeps its counter and goes on
        // with the next object.
        if (!MayShow()) co_await engine::WaitUntil([this] { return MayShow(); });
        if (objSecCounter < count) {
            // The previous object is hidden first, so one shows at a time. With three objects they
            // appear at 0, 1 and 2 seconds, the counter reaches 3, and the advert is requested at
            // 3 seconds if nothing blocks.
            HideAllSecondObjects();
            if (engine::GameObject* step = secondObjects[static_cast<size_t>(objSecCounter)].Get())
                step->SetActive(true);
            objSecCounter += 1;
            // Real time always: game time is held at 0 here, so a game-time step would never end.
            co_await engine::WaitRealtime(kCountdownStepSeconds);
        }
        if (objSecCounter >= count) {
            NimboGame::FullscreenShow();
            if (AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance())
                analytics->LogVideoAdsStarted("3_sec_timer", "interstitial");
            scene().time.timeScale = 1.0f;
            counting = false;
            // Reset before the new watch starts; a clock still at the interval would start another
            // countdown at once.
            NimboGame::timerShowAd = 0.0f;
            StartRoutine(ClosingGuard());
            SetPanelActive(false);
            onHideTimer.Invoke();
            objSecCounter = 0;
            StartRoutine(WatchRoutine());
            co_return;
        }
    }
}

engine::Routine TimerBeforeAdsNB::ClosingGuard() {
    if (realtimeSeconds)
        co_await engine::WaitRealtime(kClosingGuardSeconds);
    else
        co_await engine::Wait(kClosingGuardSeconds);
    // Acts only when the counter is not 0 after the wait; CountdownRoutine has normally reset it
    // by then.
    if (objSecCounter != 0) {
        SetPanelActive(false);
        onHideTimer.Invoke();
        objSecCounter = 0;
    }
}

void TimerBeforeAdsNB::HideAllSecondObjects() {
    for (const auto& step : secondObjects)
        if (engine::GameObject* object = step.Get()) object->SetActive(false);
}

void TimerBeforeAdsNB::SetPanelActive(bool active) {
    if (engine::GameObject* panel = secondsPanelObject.Get()) panel->SetActive(active);
}
