/*
 * Start gathers the gift buttons and launches a routine that ticks once per step. Each tick lowers
 * the waiting times, refreshes the clocks and opens gifts that reached zero. Opened gifts call
 * back here for the marker, and collected ones for their reward.
 */
#include "rewards/DailyManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/PlayerStatisticsUi.h"
#include "pets/PetManager.h"
#include "rewards/DailyButton.h"

void DailyManager::Start() {
    std::vector<DailyButton*> found;
    gameObject().GetComponentsInChildren(found);
    buttons.assign(found.begin(), found.end());
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetDailyManage(*this, static_cast<int>(i));
    StartRoutine(Countdown());
}

engine::Routine DailyManager::Countdown() {
    // A carried-over 0.4 makes the first tick come after 0.4 s and the later ones after whole
    // steps. The field is then reset so that the value is used once.
    double wait = firstTickIn >= 0.0 ? firstTickIn : tickSeconds;
    firstTickIn = -1.0;
    while (true) {
        // Recorded before the wait, so nextTickAt minus the current game time gives the remainder
        // at any moment.
        nextTickAt = scene().time.time + wait;
        co_await engine::Wait(wait);
        Tick();
        wait = tickSeconds;
    }
}

void DailyManager::Tick() {
    // A row whose two lists differ in length counts only the pairs that exist.
    const size_t count = std::min(countTimerInSeconds.size(), buttons.size());
    for (size_t i = 0; i < count; ++i) {
        const float left = std::max(countTimerInSeconds[i] - 1.0f, 0.0f);
        countTimerInSeconds[i] = left;
        DailyButton* button = buttons[i].Get();
        if (!button) continue;
        // The text goes first because SetTimer ignores calls once the gift is ready; the other way
        // round, the final "00:00" would not be shown.
        button->SetTimer(FormatClock(left));
        if (countTimerInSeconds[i] <= 0.0f) button->Active(true);
    }
}

// For 3725 s this gives 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "01:02:05"; 59.9 s gives
// "00:59".
std::string DailyManager::FormatClock(float seconds) {
    const double t = std::max(0.0, static_cast<double>(seconds));
    const long long hours = static_cast<long long>(t / 3600.0);
    const long long minutes = static_cast<long long>(std::fmod(t, 3600.0) / 60.0);
    const long long secs = static_cast<long long>(std::fmod(t, 60.0));
    char text[48];
    if (hours < 1)
        std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, secs);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, secs);
    return text;
}

void DailyManager::AddDamage(AlphabeticNotation amount) {
    if (PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance()) stats->SetDamage(amount);
}

void DailyManager::AddCup(AlphabeticNotation amount) {
    if (PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance()) stats->SetCup(amount);
}

void DailyManager::AddPet(const PetData& pet) {
    if (PetManager* pets = PetManager::Instance()) pets->AddPetInData(pet);
}

void DailyManager::ActiveNewObj() {
    if (objNew) objNew->SetActive(true);
}
