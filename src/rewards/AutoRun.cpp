/*
 * Flips the flag, then hands the new state to analytics, the player's autoMove and the icon.
 */
#include "rewards/AutoRun.h"

#include "analytics/AnalyticsEventLogger.h"
#include "presentation/ExamplePlayer.h"

void AutoRun::ActiveRun() {
    active = !active;
    if (AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance())
        analytics->LogUIAutoRun(active ? "On" : "Off");
    if (examplePlayer) examplePlayer->autoMove = active;
    if (iconActive) iconActive->SetActive(active);
}
