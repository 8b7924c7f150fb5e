#pragma once
// A picture decoded in memory (8-bit RGBA, rows top to bottom) that the front-end uploads and draws, and a
// sprite: a rectangle of one texture with a pivot. Both are shared read-only once built, so a texture can
// be handed from a worker thread to the frame and drawn by many widgets without copies.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    bool Valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
};

struct Sprite {
    std::shared_ptr<const Texture> texture;
    glm::vec4 rect{0.0f};   // x, y, width, height in texture pixels, from the lower-left corner
    glm::vec2 pivot{0.0f};  // 0..1 of the rect; (0, 0) is the lower-left corner

    // The whole texture with its pivot at the lower-left corner.
    static std::shared_ptr<const Sprite> Whole(std::shared_ptr<const Texture> texture) {
        auto sprite = std::make_shared<Sprite>();
        if (texture) sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
        sprite->texture = std::move(texture);
        return sprite;
    }
};

}  // namespace engine
