/*
 * Runs the wheel from the draw to the reward, along with the wait for free spins. TurnWheel picks
 * the winner up front and stores its index and target angle; Update then turns the circle until
 * the time is up and fires the winner's callback. RewardCoins reads the same stored index, so it
 * pays out the latest draw. The free-spin side compares a target time in ticks with the wall clock
 * every frame, and the buttons follow the resulting flag.
 */
#include "rewards/FortuneWheelManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "analytics/AnalyticsEventLogger.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Image.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "pets/PetManager.h"

namespace {

using engine::WallClock;

// 9999-12-31 23:59:59.9999999, the last instant of the calendar the stored ticks count in.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

engine::SettingsStore& Settings() { return engine::Platform::Current().Settings(); }

}  // namespace

// ---- Pure steps ----

int FortuneWheelManager::SectorAngle(size_t index, size_t count) {
    if (count == 0) return 0;
    // The division is done in whole degrees: with 8 sectors each step is 45, so index 2 gives 135.
    return static_cast<int>(360 / count) * static_cast<int>(index + 1);
}

// With weights 10, 0 and 30, r = 10 picks index 0 and r = 11 picks index 2. A sector of weight 0
// is passed over because it does not raise the running sum. An r above the total falls through to
// the first sector.
std::optional<size_t> FortuneWheelManager::PickSector(const std::vector<FortuneWheelSector>& sectors, int r) {
    if (sectors.empty()) return std::nullopt;
    int64_t sum = 0;
    for (size_t i = 0; i < sectors.size(); ++i) {
        sum += sectors[i].Probability;
        if (r <= sum) {
            engine::Log::Info("сектор выбран!");
            return i;
        }
    }
    return 0;
}

// Polynomial 6x^5 - 15x^4 + 10x^3, whose slope is zero at 0 and at 1. At x = 0.5 it gives 0.125 *
// 4 = 0.5, so half the time covers half the way.
float FortuneWheelManager::Smooth(float x) {
    const float f = x * x * x * (x * (6.0f * x - 15.0f) + 10.0f);
    return std::clamp(f, 0.0f, 1.0f);
}

std::optional<int64_t> FortuneWheelManager::ParseTicks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so it is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t ticks = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The end check rejects a number followed by other text, such as "12abc", which from_chars
    // alone would accept as 12.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

// ---- Creation ----

void FortuneWheelManager::Awake() {
    for (FortuneWheelSector& sector : Sectors)
        if (sector.ValueTextObject) sector.ValueTextObject->text = sector.RewardValue.ToString();
    if (IsFreeTurnEnabled)
        SetNextFreeTime();
    else if (NextTurnTimerWrapper)
        NextTurnTimerWrapper->SetActive(false);
}

int64_t FortuneWheelManager::WaitTicks() const {
    // Widened to 64 bits before multiplying, so large editor values cannot overflow an int. The
    // default of 10 s becomes 100,000,000 ticks.
    const int64_t seconds = int64_t{TimerMaxHours} * 3600 + int64_t{TimerMaxMinutes} * 60 + TimerMaxSeconds;
    return seconds * WallClock::kTicksPerSecond;
}

// Starts a new wait and withdraws the free spin. The wait counts from the stored time if it is
// usable, otherwise from now. A stored time older than the whole wait puts the target in the past,
// so the next timer update makes the spin available at once.
void FortuneWheelManager::SetNextFreeTime() {
    int64_t from = WallClock::NowTicks();
    const std::string stored = Settings().GetString(lastFreeTurnKey);
    if (!stored.empty()) {
        // A text that is no tick count of a date (or one whose wait would run past the calendar) is
        // taken as absent: the wait runs from now.
        const std::optional<int64_t> ticks = ParseTicks(stored);
        // Subtracting the wait from the limit, rather than adding it to the stored value, keeps
        // the later sum inside the calendar.
        if (ticks && *ticks <= kMaxTicks - WaitTicks())
            from = *ticks;
        else if (!loggedBadTicks)
            engine::Log::Warning("LastFreeTurnTimeTicks is not a time; the free spin waits from now");
        // Remembers that a bad text was met, so the warning appears once and not after each free
        // spin.
        loggedBadTicks = loggedBadTicks || !ticks || *ticks > kMaxTicks - WaitTicks();
    }
    _nextFreeTurnTime = from + WaitTicks();
    _isFreeTurnAvailable = false;
}

void FortuneWheelManager::ResetTimer() { Settings().DeleteKey(lastFreeTurnKey); }

// ---- Every frame ----

void FortuneWheelManager::Update() {
    // The buttons are set before the timer runs, so a free spin that becomes ready in this frame
    // changes them in the next one.
    ShowTurnButtons();
    if (IsFreeTurnEnabled) UpdateFreeTurnTimer();
    if (_isStarted) AdvanceSpin(scene().time.deltaTime);
}

// A ready free spin shows the button enabled. Otherwise the button is hidden if paid spins are
// allowed, and shown greyed out if they are not.
void FortuneWheelManager::ShowTurnButtons() {
    if (_isFreeTurnAvailable)
        ShowFreeTurnButton();
    else if (IsPaidTurnEnabled)
        ShowPaidTurnButton();
    else if (FreeTurnButton) {
        if (!FreeTurnButton->gameObject().ActiveSelf()) FreeTurnButton->gameObject().SetActive(true);
        DisableButton(*FreeTurnButton);
    }
}

void FortuneWheelManager::ShowFreeTurnButton() {
    if (!FreeTurnButton) return;
    if (!FreeTurnButton->gameObject().ActiveSelf()) FreeTurnButton->gameObject().SetActive(true);
    EnableButton(*FreeTurnButton);
}

void FortuneWheelManager::ShowPaidTurnButton() {
    if (FreeTurnButton && FreeTurnButton->gameObject().ActiveSelf()) FreeTurnButton->gameObject().SetActive(false);
}

void FortuneWheelManager::EnableButton(engine::Button& button) {
    button.interactable = true;
    if (auto* image = button.GetComponent<engine::Image>()) image->color = glm::vec4(1.0f);
}

void FortuneWheelManager::DisableButton(engine::Button& button) {
    button.interactable = false;
    if (auto* image = button.GetComponent<engine::Image>()) image->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
}

void FortuneWheelManager::EnableFreeTurnButton() {
    if (FreeTurnButton) EnableButton(*FreeTurnButton);
}

void FortuneWheelManager::DisableFreeTurnButton() {
    if (FreeTurnButton) DisableButton(*FreeTurnButton);
}

void FortuneWheelManager::UpdateFreeTurnTimer() {
    if (_isFreeTurnAvailable) return;
    const int64_t left = _nextFreeTurnTime - WallClock::NowTicks();
    // Hours are not split off: 1 h 30 min left is 5400 s and reads "90:00". Fractions are cut, so
    // 9.9 s reads "00:09".
    const int64_t leftSeconds = left / WallClock::kTicksPerSecond;  // toward zero
    _timerRemainingMinutes = static_cast<int>(leftSeconds / 60);
    _timerRemainingSeconds = static_cast<int>(leftSeconds % 60);
    if (left <= 0) {
        if (FortuneActiveImage) FortuneActiveImage->SetActive(true);
        if (NextFreeTurnTimerText) NextFreeTurnTimerText->text = "00:00";
        if (NextFreeTurnTimerTextButton) NextFreeTurnTimerTextButton->gameObject().SetActive(false);
        _isFreeTurnAvailable = true;
        // The "00:00" above bypassed ShowClock, so its memory is cleared; otherwise a new wait
        // starting at the last remembered value would leave the old text standing.
        shownMinutes = shownSeconds = -1;
        return;
    }
    // The hidden HUD text marks that a free spin was ready before, so this switch back to waiting
    // happens once per wait.
    if (NextFreeTurnTimerTextButton && !NextFreeTurnTimerTextButton->gameObject().ActiveSelf()) {
        NextFreeTurnTimerTextButton->gameObject().SetActive(true);
        if (FortuneActiveImage) FortuneActiveImage->SetActive(false);
    }
    ShowClock(_timerRemainingMinutes, _timerRemainingSeconds);
}

void FortuneWheelManager::ShowClock(int minutes, int seconds) {
    if (minutes == shownMinutes && seconds == shownSeconds) return;
    shownMinutes = minutes;
    shownSeconds = seconds;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    if (NextFreeTurnTimerText) NextFreeTurnTimerText->text = text;
    if (NextFreeTurnTimerTextButton) NextFreeTurnTimerTextButton->text = text;
}

// ---- Spinning ----

void FortuneWheelManager::TurnWheelButtonClick() {
    // With the default 1000 coins and a cost of 300, three paid spins leave 100 and a fourth click
    // does nothing. A free spin goes first and leaves the coins alone.
    if (_isFreeTurnAvailable)
        TurnWheelForFree();
    else if (IsPaidTurnEnabled && _currentCoinsAmount >= TurnCost)
        TurnWheelForCoins();
}

void FortuneWheelManager::TurnWheelForFree() { TurnWheel(true); }

void FortuneWheelManager::TurnWheelForCoins() { TurnWheel(false); }

void FortuneWheelManager::TurnWheel(bool isFree) {
    // A wheel without sectors has nothing to turn to (and 360 would be divided by zero).
    if (Sectors.empty()) {
        if (!loggedNoSectors) engine::Log::Warning("Fortune wheel: no sectors, the spin does nothing");
        loggedNoSectors = true;
        return;
    }
    _currentLerpRotationTime = 0.0f;
    int64_t total = 0;
    for (const FortuneWheelSector& sector : Sectors) total += std::max(sector.Probability, 0);
    // Capped one below the largest int so that top + 1 cannot overflow.
    const int top = static_cast<int>(std::min<int64_t>(total, INT32_MAX - 1));
    const int r = top > 0 ? engine::Platform::Current().Rng().Range(1, top + 1) : 1;
    // Sectors is not empty here, so PickSector returns a value and the dereference holds. If no
    // weight is positive, the first sector wins without a draw.
    const size_t winner = total > 0 ? *PickSector(Sectors, r) : 0;
    _finalSector = static_cast<int>(winner);
    // Winner 2 of 8 sectors gives 135 + 1800 = 1935 degrees.
    _finalAngle = static_cast<float>(SectorAngle(winner, Sectors.size())) + extraTurnsDegrees;
    _isStarted = true;
    if (isFree)
        SetNextFreeTime();
    else
        _currentCoinsAmount -= TurnCost;
}

void FortuneWheelManager::AdvanceSpin(float dt) {
    _currentLerpRotationTime += dt;
    if (_currentLerpRotationTime > spinSeconds) {
        // The wheel stays where the last frame put it; the next spin starts from the sector's angle.
        _currentLerpRotationTime = spinSeconds;
        _isStarted = false;
        // Reduced to one turn: 1935 becomes 135. If sector 0 of 8 wins next, the wheel runs from
        // 135 to 1845.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        // The callback fires after _isStarted is cleared, so it finds the wheel at rest and the
        // reward is given once per finished spin.
        if (_finalSector >= 0 && static_cast<size_t>(_finalSector) < Sectors.size())
            Sectors[static_cast<size_t>(_finalSector)].RewardCallback.Invoke();
        return;
    }
    const float f = Smooth(_currentLerpRotationTime / spinSeconds);
    // Halfway through a spin from 0 to 1935 the factor is 0.5 and the angle 967.5. The angle is
    // computed from the elapsed time, not added up per frame, so the frame rate does not shift the
    // result.
    const float angle = _startAngle + (_finalAngle - _startAngle) * f;
    if (Circle)
        Circle->transform().localRotation = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f));
}

// The index is -1 until the first draw, and then nothing is granted. If a receiving manager is
// absent, its step is skipped while the others still run.
void FortuneWheelManager::RewardCoins() {
    if (_finalSector < 0 || static_cast<size_t>(_finalSector) >= Sectors.size()) return;
    const FortuneWheelSector& sector = Sectors[static_cast<size_t>(_finalSector)];
    AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance();
    PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
    switch (sector.TypeButton) {
        case DailyButton::DailyTypeButton::Damage:
            if (stats) stats->SetDamage(sector.RewardValue);
            if (analytics) analytics->LogRouletteResult("result_damage_X" + sector.RewardValue.ToString());
            break;
        case DailyButton::DailyTypeButton::Cup:
            if (stats) stats->SetCup(sector.RewardValue);
            if (analytics) analytics->LogRouletteResult("result_cup_X" + sector.RewardValue.ToString());
            break;
        case DailyButton::DailyTypeButton::Pet:
            if (PetManager* pets = PetManager::Instance()) pets->AddPetInData(sector.Pet);
            if (analytics) analytics->LogRouletteResult("result_Pet");
            break;
    }
}
