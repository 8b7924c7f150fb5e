/*
 * Flips the automatic-attack state, then passes the new value to analytics, to the stored setting
 * as 1 or 0, and to the icon.
 */
#include "rewards/AutoAttack.h"

#include "analytics/AnalyticsEventLogger.h"
#include "engine/platform/Platform.h"
#include "gameplay/BoostKeys.h"

void AutoAttack::ActiveAttack() {
    active = !active;
    if (AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance())
        analytics->LogUIAutoClick(active ? "On" : "Off");
    engine::Platform::Current().Settings().SetInt(BoostKeys::autoClick, active ? 1 : 0);
    if (iconActive) iconActive->SetActive(active);
}
