#pragma once
// The window's own icon (title bar, task switcher): the game's 64-pixel icon, built into the executable
// from dist/boxer.svg so it needs no file at run time.
struct SDL_Window;

namespace app {

// false when the picture cannot be decoded (the window keeps the desktop's default icon).
bool SetWindowIcon(SDL_Window* window);

}  // namespace app
