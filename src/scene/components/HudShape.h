#pragma once
// The HUD in a window held upright: the screen canvas is then as wide as the reference is tall, so the
// top row cannot hold everything it holds across a wide screen. Each listed element has a wide place
// and a tall one (offset and size), and a third for a wide screen with the touch controls, whose corners
// the controls take; the windows layer shrinks so the widest window fits the width. Reads the size the
// front-end last laid the canvas out at.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"

class HudShape : public engine::Component {
public:
    struct Place {
        engine::Ref<engine::GameObject> element;
        glm::vec2 wideOffset{0.0f}, wideSize{0.0f};
        glm::vec2 tallOffset{0.0f}, tallSize{0.0f};
        glm::vec2 touchOffset{0.0f};
        bool lift = false;  // a part of the row that rises above the touch controls
    };
    engine::Ref<engine::Canvas> canvas;
    std::vector<Place> places;
    engine::Ref<engine::GameObject> windows;  // the windows layer (a stretch)
    float widestWindow = 1500.0f;             // canvas units, with its margin
    float tallestWindow = 1000.0f;
    bool touch = false;  // the touch controls are on screen
    engine::Ref<engine::GameObject> keyHint;  // the keyboard's hint strip, hidden while they are

    // Records an element's current place as its wide one, `tallOffset`/`tallSize` as the upright one (a
    // zero size keeps the wide size) and `touchOffset` for a wide screen with touch controls.
    void Add(engine::GameObject& element, glm::vec2 tallOffset, glm::vec2 tallSize, glm::vec2 touchOffset);
    // Records an element of the bottom row: it rises above where the touch controls reach (and stays up
    // in an upright window, whose bottom they fill).
    void AddLifted(engine::GameObject& element);
    bool Tall() const { return tall; }
    // Canvas units the row rises by on a canvas of `size` units: the touch controls are laid out by the
    // screen's short side, which is min(size) in canvas units.
    static float Lift(glm::vec2 size);
    static constexpr float touchReach = 0.385f;  // top of the touch controls, in short sides from the bottom
    static constexpr float rowBottom = 185.0f;   // lowest point of the row as built, canvas units

    void LateUpdate() override;
    // Puts everything in the places for a canvas of `size` units.
    void Apply(glm::vec2 size);

private:
    bool tall = false;
    glm::vec2 applied{-1.0f};
    bool appliedTouch = false;
};
