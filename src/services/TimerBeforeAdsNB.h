#pragma once
// Paces interstitials by game time. Once NimboGame::timerShowAd reaches fullscreenAdInterval and
// showInter allows it, game time stops, the countdown objects are shown one per second, the
// interstitial is requested, game time resumes and the clock starts again from 0.
//
// Reward offers clear showInter while they are open, which holds a countdown off (or halts one
// midway, with game time still stopped) until they set it again.
//
// The countdown's one-second steps are always real seconds: the countdown holds the time scale at 0,
// so a step in game time would never end. realtimeSeconds still chooses the clock of the watch's
// one-second look and of the closing guard.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class TimerBeforeAdsNB : public Singleton<TimerBeforeAdsNB> {
public:
    static constexpr const char* kEmptyArrayError = "Fill in the array 'secondObjects'";
    static constexpr float kCountdownStepSeconds = 1.0f;  // real seconds per countdown object
    static constexpr float kClosingGuardSeconds = 2.5f;

    // Set in the editor.
    engine::Ref<engine::GameObject> secondsPanelObject;       // optional: the countdown panel
    std::vector<engine::Ref<engine::GameObject>> secondObjects;  // shown one at a time; must not be empty
    bool realtimeSeconds = true;          // clock of the watch and the closing guard (real time when true)
    engine::Event<> onShowTimer;          // the countdown panel opens
    engine::Event<> onHideTimer;          // the countdown panel closes
    engine::Ref<engine::Button> continueButton;  // its click runs ContinueGame
    engine::Ref<engine::Image> backGround;       // hidden by ContinueGame
    float fullscreenAdInterval = 180.0f;  // game seconds between interstitials

    bool showInter = true;  // a countdown may run now
    int objSecCounter = 0;  // countdown objects shown so far

    void ShowInter(bool active) { showInter = active; }
    // Time scale back to 1; hides the continue button's and the backdrop's objects.
    void ContinueGame();

    // The watch or the countdown is in charge, never both; true while counting (time scale held at 0).
    bool Counting() const { return counting; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Disabled mid-countdown: game time runs again; enabled again while still counting: held again.
    void OnDisable() override;
    void OnEnable() override;

private:
    bool MayShow() const;  // showInter and no modal window open
    engine::Routine WatchRoutine();
    engine::Routine CountdownRoutine();
    engine::Routine ClosingGuard();
    void HideAllSecondObjects();
    void SetPanelActive(bool active);

    engine::EventToken continueToken = 0;
    engine::Ref<engine::Button> subscribedButton;  // the button continueToken belongs to
    bool counting = false;
};
