#pragma once
// The renderer's one way to GL: the desktop loads OpenGL 3.3 core through epoxy, the browser build
// gets WebGL 2 (OpenGL ES 3.0) from its own headers. Everything the renderer calls exists in both;
// the few desktop-only switches are named here once.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define BOXER_GLES 1
#else
#include <epoxy/gl.h>
#define BOXER_GLES 0
#endif

namespace app {

// Opens every shader stage: the GLSL dialect and, for ES, the precisions desktop GLSL assumes.
inline const char* GlslHeader() {
#if BOXER_GLES
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
           "precision highp sampler3D;\nprecision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

// A current context of the kind the renderer is written for (GL 3.3 core, or ES 3.0 in the browser).
inline bool GlContextUsable() {
#if BOXER_GLES
    return glGetString(GL_VERSION) != nullptr;
#else
    return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
#endif
}

// Multisampling and sRGB writes are switches only on desktop GL; ES has them fixed by the surface.
inline void GlSetMultisample(bool on) {
#if !BOXER_GLES
    if (on) glEnable(GL_MULTISAMPLE);
    else glDisable(GL_MULTISAMPLE);
#else
    (void)on;
#endif
}

inline void GlDisableSrgbWrites() {
#if !BOXER_GLES
    glDisable(GL_FRAMEBUFFER_SRGB);
#endif
}

}  // namespace app
