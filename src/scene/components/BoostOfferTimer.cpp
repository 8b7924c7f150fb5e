#include "scene/components/BoostOfferTimer.h"

void BoostOfferTimer::Start() { StartRoutine(Offer()); }

engine::Routine BoostOfferTimer::Offer() {
    co_await engine::Wait(firstSeconds);
    while (true) {
        if (button) button->ActiveButtonTimer();
        co_await engine::Wait(everySeconds);
    }
}
