/*
 * Checks web addresses and turns encoded picture bytes into RGBA textures through stb_image.
 * LoadPictureFile limits the file size, reads the whole file into memory and passes the bytes to
 * DecodePicture, which looks at the header before it decodes. Both return null on failure and
 * write the reason to `error`, which must point to a string and is left untouched on success.
 */
#include "engine/net/PictureDownload.h"

#include <stb_image.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <vector>

namespace engine {

bool HasWebScheme(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        const size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        // Only the address is lowered, so the prefixes passed in must be lower case. The cast is
        // needed because tolower is undefined for negative char values.
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::shared_ptr<const Texture> DecodePicture(std::span<const uint8_t> bytes, int maxSide, std::string* error) {
    // stb_image takes the length as an int, so larger sizes must be stopped before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        *error = "Not a picture: no data";
        return nullptr;
    }
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Check the size before decoding, so a tiny file claiming a huge picture cannot take the memory.
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        const char* reason = stbi_failure_reason();
        *error = std::string("Not a picture: ") + (reason ? reason : "unknown format");
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        *error = "Picture too large: " + std::to_string(w) + "x" + std::to_string(h) + " pixels, at most " +
                 std::to_string(maxSide);
        return nullptr;
    }
    // The final 4 forces four channels whatever the file holds, so a 2x3 picture always gives 24
    // bytes. `channels` still reports the file's own count.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        *error = std::string("Not a picture: ") + (reason ? reason : "cannot decode");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = w;
    texture->height = h;
    texture->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<const Texture> LoadPictureFile(const std::filesystem::path& file, const PictureLimits& limits,
                                               std::string* error) {
    std::error_code ec;
    // The error_code overload reports a missing file through `ec` instead of throwing.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        *error = "Cannot read " + file.string() + ": " + ec.message();
        return nullptr;
    }
    if (size > limits.maxBytes) {
        *error = "Picture larger than " + std::to_string(limits.maxBytes) + " bytes: " + file.string();
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that has shrunk since its size was taken fails here, as a short read sets the
    // stream's fail state. An empty file passes and is refused by DecodePicture.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        *error = "Cannot read " + file.string();
        return nullptr;
    }
    return DecodePicture(bytes, limits.maxSide, error);
}

}  // namespace engine
