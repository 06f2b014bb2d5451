#pragma once
#include <cstdint>
#include <vector>

#include "app/garden/window/Gl.h"
#include "app/garden/window/Matrix4.h"
#include "app/garden/window/ShaderProgram.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace garden_app {

struct SpriteVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

// Unlit, textured, tinted triangles streamed through one reused buffer: lines, particles, world text
// and the whole UI. Triangles gather until the texture changes or Flush is called.
class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Starts a run of drawing with this transform from vertex positions to clip space.
    void Begin(const Matrix4& toClip);
    void SetTexture(GLuint texture);
    // Corners in order around the quad; each with its texture coordinate.
    void Quad(const engine::Vector3 corner[4], const engine::Vector2 uv[4], engine::Color color);
    void Triangle(const engine::Vector3 corner[3], const engine::Vector2 uv[3], engine::Color color);
    // Draws what has gathered.
    void Flush();

    static std::uint8_t Channel(float c);

private:
    void Push(engine::Vector3 p, engine::Vector2 uv, const std::uint8_t rgba[4]);

    ShaderProgram _program;
    GLint _toClip = -1;
    GLuint _vao = 0, _vbo = 0;
    GLuint _texture = 0;
    std::size_t _capacity = 0;
    std::vector<SpriteVertex> _vertices;
};

} // namespace garden_app
