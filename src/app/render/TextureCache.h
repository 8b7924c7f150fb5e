#pragma once
// GL textures for the game's decoded pictures (engine::Texture), uploaded on first use and dropped once
// the picture is gone. Needs the GL context current; Clear() before the context goes.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
struct Texture;
}

namespace app {

class TextureCache {
public:
    ~TextureCache() = default;  // Clear() must have run while the context was alive
    // The GL name of the picture's texture, uploading it the first time; 0 for an invalid picture.
    unsigned Get(const std::shared_ptr<const engine::Texture>& texture);
    // Deletes the textures of pictures nobody holds any more (once a frame).
    void Collect();
    void Clear();
    // Counts the textures deleted so far: a name that was freed may come back holding another picture.
    uint64_t Deletions() const { return deletions; }

private:
    struct Slot {
        std::weak_ptr<const engine::Texture> source;
        unsigned name = 0;
    };
    std::unordered_map<const engine::Texture*, Slot> slots;
    uint64_t deletions = 0;
};

}  // namespace app
