#pragma once
// The windowed program: SDL2 window with a GL 3.3 core context, the 3D renderer, the HUD painter, the
// input bridge, sound and the pause menu, around the engine's variable-step frame loop.
#include <memory>
#include <string>

#include "app/desktop/App.h"

namespace app {

class WindowAppImpl;

class WindowApp {
public:
    explicit WindowApp(const Options& options);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Starts the window library and reaches the display, before the game claims its data folder.
    // false + a message fit for the user when there is no display.
    bool Connect(std::string* error);
    // Opens the window, the GL context, fonts and sound. false + a message fit for the user on failure.
    bool Open(std::string* error);
    // Builds the scene and runs until quit or the stop condition. Returns the exit code; fills `report`
    // (if given) as the run ends.
    int Run(const Game& game, RunReport* report);

private:
    std::unique_ptr<WindowAppImpl> impl;
};

}  // namespace app
