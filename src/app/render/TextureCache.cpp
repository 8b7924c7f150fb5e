/*
 * Maps each picture's address to a GL texture and uploads the pixels when Get first meets it.
 * Slots hold only weak references, so the cache never keeps a picture alive, and Collect frees the
 * textures of those that have died. Every deletion raises one counter, which lets holders of names
 * notice that a name may have been reused.
 */
#include "app/render/TextureCache.h"

#include "app/render/Gl.h"

#include "engine/ui/Texture.h"

namespace app {

unsigned TextureCache::Get(const std::shared_ptr<const engine::Texture>& texture) {
    if (!texture || !texture->Valid()) return 0;
    auto it = slots.find(texture.get());
    // The same address can come back for a new picture after the old one died: check it is this one.
    if (it != slots.end() && it->second.source.lock() == texture) return it->second.name;
    // Reaching here means the slot's picture has died and its address was reused, so the stale
    // texture goes before the new upload.
    if (it != slots.end()) {
        glDeleteTextures(1, &it->second.name);
        ++deletions;
        slots.erase(it);
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // This setting is context-wide and stays at 1 after the call.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    slots[texture.get()] = {texture, name};
    return name;
}

void TextureCache::Collect() {
    for (auto it = slots.begin(); it != slots.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            ++deletions;
            it = slots.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [key, slot] : slots) glDeleteTextures(1, &slot.name);
    deletions += slots.size();
    slots.clear();
}

}  // namespace app
