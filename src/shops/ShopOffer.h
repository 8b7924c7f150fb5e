#pragma once
// What the glove and trail shops' reward offers share: the next locked entry after the equipped one,
// the percentage text, the container's two looks and the once-a-minute rule.
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"

namespace shopoffer {

constexpr float kRewardActivationTime = 60.0f;  // game seconds between offers
constexpr const char* kTooEarlyLine = "Reward container cannot be activated before 60 seconds.";

// The first entry after `current` that is not owned; nullptr when `current` is null or not in the list or
// no locked entry follows. Never wraps round, never looks before the equipped entry.
template <class Entry>
Entry* FindNextSelected(std::vector<Entry>& list, const Entry* current) {
    if (!current) return nullptr;
    size_t i = 0;
    while (i < list.size() && &list[i] != current) ++i;
    for (++i; i < list.size(); ++i)
        if (!list[i].isOpen) return &list[i];
    return nullptr;
}

template <class Entry>
Entry* FirstSelected(std::vector<Entry>& list) {
    for (Entry& entry : list)
        if (entry.isSelect) return &entry;
    return nullptr;
}

// factor × 100 in single precision, at most 7 significant digits, then "%": 1.25 gives "125%".
std::string Percent(float factor);
// "100% >> 125%".
std::string PercentStep(float from, float to);

// The container shown (alpha 1, takes input) or hidden (alpha 0, clicks pass through).
void ShowContainer(engine::CanvasGroup* container, bool visible);

// Per frame: the timer grows by the game-time delta until it reaches the activation time.
inline void Tick(float& timer, float deltaTime) {
    if (timer < kRewardActivationTime) timer += deltaTime;
}
// True when an offer may be made now; else writes the debug line.
bool TimeHasCome(float timer);

// An offer's video holds the interstitial countdown off.
void HoldInterstitial();

}  // namespace shopoffer
