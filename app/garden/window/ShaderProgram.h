#pragma once
#include <string>

#include "app/garden/window/Gl.h"

namespace garden_app {

// One linked GLSL program. A program that fails to build logs why and stays invalid (draws nothing).
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& o) noexcept : _program(o._program) { o._program = 0; }
    ShaderProgram& operator=(ShaderProgram&& o) noexcept;

    bool valid() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }
    // -1 when the program has no such uniform (unused ones are optimised away).
    GLint Uniform(const char* name) const { return _program ? glGetUniformLocation(_program, name) : -1; }

private:
    GLuint _program = 0;
};

} // namespace garden_app
