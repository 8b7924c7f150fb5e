#include "app/render/Screenshot.h"

#include <cstring>
#include <vector>

#include "app/render/Gl.h"
#include <stb_image_write.h>

namespace app {

namespace {

constexpr int kMaxSide = 16384;

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The default framebuffer reads from its back buffer (single-buffered surfaces have only the front);
// a bound framebuffer object from its first colour attachment.
void SelectReadBuffer() {
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    if (drawFramebuffer != 0) {
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        return;
    }
#if BOXER_GLES
    glReadBuffer(GL_BACK);  // the only buffer of an ES surface (kept until the frame is shown)
#else
    GLboolean doubleBuffered = GL_TRUE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
#endif
}

}  // namespace

bool WriteFramebufferPng(const std::string& path, int pixelWidth, int pixelHeight, std::string* error) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > kMaxSide || pixelHeight > kMaxSide)
        return Fail(error, "screenshot size " + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
                               " is out of range (1.." + std::to_string(kMaxSide) + ")");
    while (glGetError() != GL_NO_ERROR) {
    }  // errors from before are not ours to report
    SelectReadBuffer();
    const size_t w = static_cast<size_t>(pixelWidth), h = static_cast<size_t>(pixelHeight);
    std::vector<unsigned char> rgba(w * h * 4);
    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
        return Fail(error, "reading the framebuffer failed (GL error " + std::to_string(e) + ")");

    // GL's rows run bottom-up; drop alpha, which a window surface may leave at 0.
    std::vector<unsigned char> rgb(w * h * 3);
    for (size_t y = 0; y < h; ++y) {
        const unsigned char* src = rgba.data() + (h - 1 - y) * w * 4;
        unsigned char* dst = rgb.data() + y * w * 3;
        for (size_t x = 0; x < w; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
    }
    if (!stbi_write_png(path.c_str(), pixelWidth, pixelHeight, 3, rgb.data(), pixelWidth * 3))
        return Fail(error, "could not write the screenshot to '" + path + "'");
    return true;
}

}  // namespace app
