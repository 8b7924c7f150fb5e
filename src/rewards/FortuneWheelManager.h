#pragma once
// The fortune wheel: a spin draws a sector by weight, turns the wheel five full turns plus the sector's
// angle in 4 s of game time with a smooth start and stop, then fires the sector's reward callback. A free
// spin becomes available after a wait on the device's wall clock (so it runs on while the game is
// paused), counted from the wheel's creation and from each free spin; paid spins draw on a purse of
// coins that starts full with every creation and only goes down.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/FortuneWheelSector.h"

class FortuneWheelManager : public engine::Component {
public:
    static constexpr std::string_view lastFreeTurnKey = "LastFreeTurnTimeTicks";
    static constexpr float spinSeconds = 4.0f;
    static constexpr float extraTurnsDegrees = 1800.0f;  // five full turns

    // --- Editor references and values ---
    engine::Ref<engine::Button> FreeTurnButton;
    engine::Ref<engine::GameObject> Circle;  // turns about its local z axis
    engine::Ref<engine::GameObject> NextTurnTimerWrapper;
    engine::Ref<engine::Text> NextFreeTurnTimerText;        // on the panel
    engine::Ref<engine::Text> NextFreeTurnTimerTextButton;  // on the HUD button
    engine::Ref<engine::GameObject> FortuneActiveImage;     // shown while a free spin is ready
    int TurnCost = 300;
    std::vector<FortuneWheelSector> Sectors;  // in order round the wheel
    int TimerMaxHours = 0;
    int TimerMaxMinutes = 0;
    int TimerMaxSeconds = 10;
    bool IsPaidTurnEnabled = true;
    bool IsFreeTurnEnabled = true;

    // --- State ---
    bool _isStarted = false;
    float _finalAngle = 0.0f;  // degrees
    float _startAngle = 0.0f;
    float _currentLerpRotationTime = 0.0f;
    int _currentCoinsAmount = 1000;
    int _timerRemainingMinutes = 0;
    int _timerRemainingSeconds = 0;
    int64_t _nextFreeTurnTime = 0;  // local-clock ticks (100 ns since 0001-01-01)
    bool _isFreeTurnAvailable = false;
    int _finalSector = -1;  // index into Sectors of the latest draw's winner

    // The spin button's action: free if available, else paid when allowed and affordable, else nothing.
    void TurnWheelButtonClick();
    void TurnWheelForFree();
    void TurnWheelForCoins();
    // Grants the reward of the latest winner.
    void RewardCoins();
    void EnableFreeTurnButton();
    void DisableFreeTurnButton();
    void ResetTimer();

    // Sector i (from 0) of n ends at (360 div n) × (i + 1) degrees.
    static int SectorAngle(size_t index, size_t count);
    // The weighted draw: r in 1..total picks the first sector whose running sum reaches r.
    // All weights 0: the first sector. No sectors: nullopt.
    static std::optional<size_t> PickSector(const std::vector<FortuneWheelSector>& sectors, int r);
    // The smooth start-and-stop curve on 0..1.
    static float Smooth(float x);
    // A stored tick text, or nullopt when it is not a decimal count inside the calendar's range.
    static std::optional<int64_t> ParseTicks(std::string_view text);

    void Awake() override;
    void Update() override;

private:
    void TurnWheel(bool isFree);
    void SetNextFreeTime();
    void UpdateFreeTurnTimer();
    void ShowTurnButtons();
    void ShowFreeTurnButton();
    void ShowPaidTurnButton();
    void AdvanceSpin(float dt);
    static void EnableButton(engine::Button& button);
    static void DisableButton(engine::Button& button);
    void ShowClock(int minutes, int seconds);

    int64_t WaitTicks() const;
    bool loggedNoSectors = false;
    bool loggedBadTicks = false;
    int shownMinutes = -1;  // the clock text is rebuilt only when it changes
    int shownSeconds = -1;
};
