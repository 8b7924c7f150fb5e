/*
 * Sets the bar to the share of the level gained, so 30 of 120 gives 0.25; a need of zero leaves it
 * empty.
 */
#include "scene/components/LevelBarFill.h"

#include <algorithm>

#include "gameplay/PlayerStatisticsUi.h"

void LevelBarFill::LateUpdate() {
    const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
    if (!fill || !stats) return;
    const double need = static_cast<double>(stats->maxCountLevel);
    const double have = static_cast<double>(stats->currentCountLevel);
    fill->fillAmount = need > 0.0 ? static_cast<float>(std::clamp(have / need, 0.0, 1.0)) : 0.0f;
}
