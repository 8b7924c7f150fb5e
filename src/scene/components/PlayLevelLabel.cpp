/*
 * Keeps the level and gate captions and the walls' health bars in step with the game. The captions
 * are rebuilt only when the level, the cups or the gate's need differ from the values last shown,
 * which start at -1 so that the first update writes them. The bars are checked every frame, since
 * a wall can fall without any of those numbers changing.
 */
#include "scene/components/PlayLevelLabel.h"

#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "gameplay/Wall.h"

std::string FillCaption(std::string format, std::string_view name, std::string_view value) {
    const std::string token = "{" + std::string(name) + "}";
    // The search goes on after the inserted value, so a value that itself holds the token cannot
    // loop forever.
    for (size_t at = format.find(token); at != std::string::npos; at = format.find(token, at + value.size()))
        format.replace(at, token.size(), value);
    return format;
}

void PlayLevelLabel::LateUpdate() {
    const int level = NimboGame::savesData.currentLevel;
    const ExitBlock* gate = ExitBlock::Instance();
    const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
    // -1: the gate stands open (passable), so there is nothing left to collect for it.
    int need = -1;
    // Levels count from 1 and the list from 0, so level 3 reads entry 2; the range check above
    // keeps the index valid.
    if (gate && !gate->IsPassable() && level >= 1 && level <= static_cast<int>(gate->levelOpen.size()))
        need = gate->levelOpen[static_cast<size_t>(level - 1)];
    const AlphabeticNotation cups = stats ? stats->cupCount : AlphabeticNotation::zero;
    if (level != shownLevel || need != shownNeed || cups.CompareTo(shownCups) != 0) Refresh(level, cups, need);
    ShowNextBars();
}

void PlayLevelLabel::Refresh(int level, AlphabeticNotation cups, int need) {
    shownLevel = level;
    shownNeed = need;
    shownCups = cups;
    if (engine::Text* text = levelText.Get()) text->text = FillCaption(levelFormat, "n", std::to_string(level));
    if (engine::Text* text = gateText.Get()) {
        if (need < 0) {
            text->text = openCaption;
        } else {
            std::string caption = FillCaption(needFormat, "have", std::string(cups.ToStringNewView()));
            text->text = FillCaption(std::move(caption), "need",
                                     std::string(AlphabeticNotation(static_cast<double>(need)).ToStringNewView()));
        }
    }
}

void PlayLevelLabel::ShowNextBars() {
    int shown = 0;
    for (const auto& wall : walls) {
        if (!wall || !wall->canvasBar) continue;
        const bool standing = !wall->deathEnemy;
        // Fallen walls do not use up a place: with barsShown 2 and the first wall down, the second
        // and third show their bars.
        const bool show = standing && shown < barsShown;
        if (standing) ++shown;
        engine::GameObject& bar = wall->canvasBar->gameObject();
        if (bar.ActiveSelf() != show) bar.SetActive(show);
    }
}
