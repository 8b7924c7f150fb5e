#include "app/desktop/WindowIcon.h"

#include <cstddef>

#include <SDL.h>
#include <stb_image.h>

extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPng_size;

namespace app {

bool SetWindowIcon(SDL_Window* window) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(kWindowIconPng, static_cast<int>(kWindowIconPng_size), &width, &height,
                                            &channels, 4);
    if (!pixels) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
    stbi_image_free(pixels);
    return surface != nullptr;
}

}  // namespace app
