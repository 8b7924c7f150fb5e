/*
 * Turns a vertex and a fragment source into one linked program and hands failures back as text.
 * Build clears any earlier program, compiles both stages, then links them; a failure at any step
 * frees what was made so far and leaves the id at 0. Uniform and Destroy test for that 0, so both
 * can be called before a build or after a failed one.
 */
#include "app/render/GlProgram.h"

#include <vector>

namespace app {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in the length, so 1 means an empty log just as 0 does.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(GLenum stage, const shaders::SourceParts& parts, const char* name, std::string* error) {
    GLuint shader = glCreateShader(stage);
    // A null length array tells GL that each part is null-terminated; the parts are joined in
    // order.
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error)
            *error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                     " shader did not compile: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() = default;  // GL objects go in Destroy, while the context is still current

bool GlProgram::Build(const char* name, const shaders::SourceParts& vertex, const shaders::SourceParts& fragment,
                      std::string* error) {
    Destroy();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);  // flagged for deletion; freed with the program
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = std::string(name) + " program did not link: " + InfoLog(program, true);
        // The log is read first, since Destroy deletes the program it belongs to.
        Destroy();
        return false;
    }
    return true;
}

void GlProgram::Destroy() {
    if (program) glDeleteProgram(program);
    program = 0;
}

GLint GlProgram::Uniform(const char* uniformName) const {
    return program ? glGetUniformLocation(program, uniformName) : -1;
}

}  // namespace app
