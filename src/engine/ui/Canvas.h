#pragma once
// Root of a UI tree. Screen canvases are laid out in reference units (1920×1080, scaled to the
// window by height-and-width match); world canvases hang at their object's place in the scene.
#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0 = match width, 1 = match height
    // Instead of the blend: the whole reference area always fits (the smaller of the two fits), so a
    // layout made for the reference never overlaps itself in a tall or a narrow window.
    bool expandToFit = false;
    int sortingOrder = 0;             // higher draws on top
    float worldUnitsPerPixel = 0.01f; // world canvases: size of one canvas unit in the world
    bool faceCamera = true;           // world canvases turn to the camera when drawn
    // Screen canvases: the size in canvas units the front-end last laid this one out at (0 before the
    // first layout), for parts of the HUD that change with the window's shape.
    glm::vec2 laidOutSize{0.0f};
};

}  // namespace engine
