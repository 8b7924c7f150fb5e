#pragma once
// The level of play beside the cup counter: "Level N" and what the gate needs ("cups 40 / 90"), or that it
// is open. The texts are rewritten only when a number changes. It also keeps the wall row readable: only
// the health bars of the next `barsShown` standing walls are shown, not a row of bars across the screen.
#include <string>
#include <vector>

#include "core/AlphabeticNotation.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}
class Wall;

class PlayLevelLabel : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> gateText;
    std::string levelFormat = "Level {n}";
    std::string needFormat = "cups {have} / {need}";
    std::string openCaption = "gate open!";

    std::vector<engine::Ref<Wall>> walls;  // in the order they are met
    int barsShown = 2;

    void LateUpdate() override;

private:
    void Refresh(int level, AlphabeticNotation cups, int need);
    void ShowNextBars();

    int shownLevel = -1;
    int shownNeed = -1;
    AlphabeticNotation shownCups{-1.0};
};

// `format` with each "{name}" replaced by its value.
std::string FillCaption(std::string format, std::string_view name, std::string_view value);
