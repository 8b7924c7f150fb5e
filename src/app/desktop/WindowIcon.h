#pragma once
// The window's own icon (title bar, task switcher): the game's 64-pixel icon, built into the executable
// from dist/boxer.svg so it needs no file at run time.
#include <cstdint>
#include <vector>

struct SDL_Window;

namespace app {

// The icon's pixels, RGBA, row by row; false when the built-in picture does not decode.
bool WindowIconPixels(std::vector<uint8_t>* rgba, int* width, int* height);

// false when the picture cannot be decoded (the window keeps the desktop's default icon).
bool SetWindowIcon(SDL_Window* window);

}  // namespace app
