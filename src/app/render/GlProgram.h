#pragma once
// A linked GLSL program and its uniform look-ups (done once after linking, never per frame).
#include <string>

#include "app/render/Gl.h"

#include "app/render/Shaders.h"

namespace app {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false and puts the driver's log, prefixed by `name`, in error.
    bool Build(const char* name, const shaders::SourceParts& vertex, const shaders::SourceParts& fragment,
               std::string* error);
    void Destroy();

    GLuint Id() const { return program; }
    // -1 when the uniform is absent or optimised out; glUniform* ignores -1.
    GLint Uniform(const char* uniformName) const;

private:
    GLuint program = 0;
};

}  // namespace app
