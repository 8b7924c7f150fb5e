#pragma once
// One leaderboard entry on screen: its rank, name and score texts, its picture, and the parts shown only
// for an entry in the top or for the player's own entry. Whoever has an entry fills `data` and calls
// UpdateEntries.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "services/ImageLoadNB.h"

class LBPlayerDataNB : public engine::Component {
public:
    struct TextLegasy {
        engine::Ref<engine::Text> rank;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> score;
    };
    struct Data {
        std::optional<std::string> rank, name, score, photoUrl;  // nullopt: the entry has none
        bool inTop = false;
        bool thisPlayer = false;
        std::shared_ptr<const engine::Sprite> photoSprite;
    };

    engine::Ref<ImageLoadNB> imageLoad;                                // editor, optional
    std::vector<engine::Ref<engine::Component>> topPlayerActivityComponents;   // editor: on only in the top
    std::vector<engine::Ref<engine::Component>> thisPlayerActivityComponents;  // editor: on only for the player
    TextLegasy textLegasy;                                             // editor
    Data data;

    // Shows `data`: the texts it has, its picture (a sprite, else its address, else none), and the
    // components that follow its two flags.
    void UpdateEntries();
};
