#pragma once
// The leaderboard calls. This platform has no leaderboard to send to, so each only leaves a notice in the
// debug log; the panel on the HUD shows the entries the game itself knows (LBPlayerDataNB).
#include "engine/Component.h"

class LeaderboardNB : public engine::Component {
public:
    // The notice every leaderboard call writes.
    static constexpr const char* kNoLeaderboard =
        "Данные не будут сохранены в лидербор потому что в google нету лидерборда";

    void NewScore(int savesDataLeaderboardButton);
    void UpdateLB();
};
