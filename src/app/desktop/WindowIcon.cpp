/*
 * Decodes the PNG built into the program to RGBA bytes, then lends those bytes to a short-lived
 * SDL surface that hands the picture to the window.
 */
#include "app/desktop/WindowIcon.h"

#include <cstddef>

#include <SDL.h>
#include <stb_image.h>

extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPng_size;

namespace app {

bool WindowIconPixels(std::vector<uint8_t>* rgba, int* width, int* height) {
    int channels = 0;
    // The last argument asks for four channels whatever the PNG holds, so the byte count below is
    // width * height * 4.
    stbi_uc* pixels = stbi_load_from_memory(kWindowIconPng, static_cast<int>(kWindowIconPng_size), width, height,
                                            &channels, 4);
    if (!pixels) return false;
    rgba->assign(pixels, pixels + static_cast<size_t>(*width) * static_cast<size_t>(*height) * 4);
    stbi_image_free(pixels);
    return true;
}

bool SetWindowIcon(SDL_Window* window) {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    if (!WindowIconPixels(&pixels, &width, &height)) return false;
    // The surface borrows the vector's memory instead of copying it, so `pixels` has to outlive
    // it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace app
