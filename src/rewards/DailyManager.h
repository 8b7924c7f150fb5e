#pragma once
// The gift panel: counts down each gift's waiting time once a second of game time and makes the gift
// ready when its time is up. The waiting times live only in memory, so every scene load starts every
// countdown afresh and collected gifts can be collected again.
#include <string>
#include <vector>

#include "core/AlphabeticNotation.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "pets/PetData.h"

class DailyButton;

class DailyManager : public engine::Component {
public:
    static constexpr double tickSeconds = 1.0;

    // Start-up: the DailyButtons of the active descendants, in hierarchy order.
    std::vector<engine::Ref<DailyButton>> buttons;
    // Editor: waiting time per button (same order), seconds; counted down at run time.
    std::vector<float> countTimerInSeconds;
    engine::Ref<engine::GameObject> objNew;  // "a gift is ready" marker
    double nextTickAt = 0.0;    // game time of the countdown's next step
    // Set before Start to go on with a countdown carried over from another load: game seconds to its
    // next step (below 0: a whole step).
    double firstTickIn = -1.0;

    void AddDamage(AlphabeticNotation amount);
    void AddCup(AlphabeticNotation amount);
    void AddPet(const PetData& pet);
    void ActiveNewObj();

    // "mm:ss" below an hour, else "hh:mm:ss"; each part two digits at least. Seconds cut toward zero.
    static std::string FormatClock(float seconds);

    void Start() override;

private:
    engine::Routine Countdown();
    void Tick();
};
