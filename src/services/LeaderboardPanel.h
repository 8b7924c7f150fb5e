#pragma once
// The leaderboard window's contents. The platform has no leaderboard service, so the panel ranks what
// the game knows: the display avatars of the content and the player's own entry (level and cups, read
// when the window opens). Each row is an LBPlayerDataNB filled through UpdateEntries.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AlphabeticNotation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Texture.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "services/LBPlayerDataNB.h"

class LeaderboardPanel : public engine::Component {
public:
    static constexpr size_t topCount = 3;  // entries ranked this high count as in the top

    struct Entry {
        std::string name;
        int level = 1;
        AlphabeticNotation cups;
        std::shared_ptr<const engine::Sprite> sprite;  // a picture already in memory, else
        std::optional<std::string> url;                // an address to download, else none
        bool thisPlayer = false;
    };

    std::vector<Entry> avatars;                     // editor: the display avatars
    std::vector<engine::Ref<LBPlayerDataNB>> rows;  // editor: top to bottom; avatars + 1 are used
    engine::Ref<PlayerStatisticsUi> statistics;     // editor: the player's level and cups
    std::string playerName = "You";                 // editor: the player's entry's name
    std::string levelWord = "Level";                // editor: before the level number

    // Ranks the avatars and the player by cups (more first; on a tie the player after) and shows them.
    void Refresh();
    // Refresh at this frame's late step: a window that has just opened wakes its rows' components
    // after its own opening event, and a picture loader's creation step would undo a picture put earlier.
    void RefreshSoon() { refreshPending = true; }
    void LateUpdate() override;
    // The order Refresh shows, for the player's current numbers.
    std::vector<Entry> Ranked() const;

private:
    bool refreshPending = false;
};
