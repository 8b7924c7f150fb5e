/*
 * Looks up a count for the saved level and toggles rivals by their list position.
 */
#include "scene/components/RivalRoster.h"

#include <algorithm>

#include "core/NimboGame.h"

void RivalRoster::Start() {
    restart.Attach([this] { Apply(); });
    Apply();
}

void RivalRoster::Apply() {
    if (perLevel.empty()) return;
    // Levels past the table reuse its last entry: with 5 entries, level 8 reads index 4.
    const int index = std::clamp(NimboGame::savesData.currentLevel, 1, static_cast<int>(perLevel.size())) - 1;
    const size_t out = static_cast<size_t>(std::max(perLevel[static_cast<size_t>(index)], 0));
    for (size_t k = 0; k < rivals.size(); ++k)
        if (rivals[k]) rivals[k]->SetActive(k < out);
}
