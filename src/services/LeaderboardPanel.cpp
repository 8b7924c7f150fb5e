/*
 * Builds a ranked copy of the avatars plus the player, then writes it into the rows from the top
 * down. RefreshSoon only sets a flag, which LateUpdate turns into a single Refresh.
 */
#include "services/LeaderboardPanel.h"

#include <algorithm>
#include <cmath>

std::vector<LeaderboardPanel::Entry> LeaderboardPanel::Ranked() const {
    std::vector<Entry> ranked = avatars;
    Entry self;
    self.name = playerName;
    self.thisPlayer = true;
    if (statistics) {
        self.cups = statistics->GetCup();
        // Rounded to the nearest whole level, so 4.6 shows as 5.
        self.level = static_cast<int>(std::lround(static_cast<double>(statistics->GetCurrentLevelPlayer())));
    }
    ranked.push_back(std::move(self));
    // Stability matters because the player was appended last: with avatars at 50 and 30 cups, a
    // player with 30 comes third.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Entry& a, const Entry& b) { return a.cups > b.cups; });
    return ranked;
}

void LeaderboardPanel::LateUpdate() {
    if (!refreshPending) return;
    // Cleared before the work, so a request made during Refresh is kept for the next late step.
    refreshPending = false;
    Refresh();
}

void LeaderboardPanel::Refresh() {
    const std::vector<Entry> ranked = Ranked();
    for (size_t i = 0; i < rows.size(); ++i) {
        LBPlayerDataNB* row = rows[i].Get();
        if (!row) continue;
        row->gameObject().SetActive(i < ranked.size());
        if (i >= ranked.size()) continue;
        const Entry& entry = ranked[i];
        LBPlayerDataNB::Data data;
        data.rank = std::to_string(i + 1);
        data.name = entry.name + "  ·  " + levelWord + " " + std::to_string(entry.level);
        data.score = entry.cups.ToStringNew();
        data.photoSprite = entry.sprite;
        data.photoUrl = entry.url;
        // The index starts at 0, so a topCount of 3 covers ranks 1 to 3.
        data.inTop = i < topCount;
        data.thisPlayer = entry.thisPlayer;
        row->data = std::move(data);
        row->UpdateEntries();
    }
}
