/*
 * One routine waits, offers and waits again; firstOfferIn is used up on entry, and nextOfferAt is
 * set before each wait.
 */
#include "scene/components/BoostOfferTimer.h"

#include "engine/Scene.h"

void BoostOfferTimer::Start() { StartRoutine(Offer()); }

engine::Routine BoostOfferTimer::Offer() {
    double wait = firstOfferIn >= 0.0 ? firstOfferIn : firstSeconds;
    firstOfferIn = -1.0;
    while (true) {
        nextOfferAt = scene().time.time + wait;
        co_await engine::Wait(wait);
        if (button) button->ActiveButtonTimer();
        wait = everySeconds;
    }
}
