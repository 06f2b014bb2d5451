/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting GL program. A failure
 * at either stage is logged with the driver's message and leaves the handle at 0, which the
 * destructor and Uniform treat as no program. A GL context must be current whenever a program is
 * built or deleted.
 */
#include "app/garden/window/ShaderProgram.h"

#include <utility>

#include "engine/core/Debug.h"

namespace garden_app {
namespace {

GLuint Compile(const char* name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        engine::Debug::LogError(std::string("window: the ") + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                " shader does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even if the first one failed, so one run reports the errors of both.
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        _program = glCreateProgram();
        glAttachShader(_program, vs);
        glAttachShader(_program, fs);
        glLinkProgram(_program);
        GLint ok = 0;
        glGetProgramiv(_program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(_program, sizeof log, nullptr, log);
            engine::Debug::LogError(std::string("window: the ") + name + " shaders do not link: " + log);
            glDeleteProgram(_program);
            _program = 0;
        }
    }
    // Shaders attached to a linked program are only marked for deletion here and go when the
    // program does.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& o) noexcept {
    if (this != &o) {
        if (_program) glDeleteProgram(_program);
        // Leaves the source at 0, so its destructor won't delete the program now held here.
        _program = std::exchange(o._program, 0);
    }
    return *this;
}

} // namespace garden_app
