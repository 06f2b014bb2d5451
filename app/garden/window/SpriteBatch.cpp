/*
 * Gathers tinted, textured triangles on the CPU and draws them in batches. Callers set the
 * transform with Begin and the image with SetTexture, then add shapes; a change of either first
 * flushes what is queued, so triangles are drawn in the order they were added. The last ones wait
 * for a Flush, which must come before a change to any other GL state they depend on, such as the
 * scissor box.
 */
#include "app/garden/window/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace garden_app {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uToClip * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

} // namespace

SpriteBatch::SpriteBatch() : _program("sprite", kVertex, kFragment) {
    _toClip = _program.Uniform("uToClip");
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    // The attribute pointers below capture the buffer bound at this moment, so this comes first.
    // In a 24-byte vertex, positions start at byte 0, texture coordinates at 12 and colours at 20.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<const void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<const void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), reinterpret_cast<const void*>(offsetof(SpriteVertex, r)));
    glBindVertexArray(0);
    _vertices.reserve(6 * 1024);
}

SpriteBatch::~SpriteBatch() {
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

std::uint8_t SpriteBatch::Channel(float c) {
    // Clamping first keeps overbright colours from overflowing the byte; 0.5 becomes 127.5 and
    // rounds to 128.
    return static_cast<std::uint8_t>(std::lrint(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

void SpriteBatch::Begin(const Matrix4& toClip) {
    // What is queued still belongs to the old matrix.
    Flush();
    _program.Use();
    glUniformMatrix4fv(_toClip, 1, GL_FALSE, toClip.m);
}

void SpriteBatch::SetTexture(GLuint texture) {
    if (texture == _texture) return;
    Flush();
    _texture = texture;
}

void SpriteBatch::Push(engine::Vector3 p, engine::Vector2 uv, const std::uint8_t rgba[4]) {
    _vertices.push_back({p.x, p.y, p.z, uv.x, uv.y, rgba[0], rgba[1], rgba[2], rgba[3]});
}

void SpriteBatch::Quad(const engine::Vector3 c[4], const engine::Vector2 uv[4], engine::Color color) {
    const std::uint8_t rgba[4] = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    // Tests the rounded byte, so an alpha of 0.001, which rounds to 0, is skipped as well.
    if (rgba[3] == 0) return;
    for (int i : {0, 1, 2, 0, 2, 3}) Push(c[i], uv[i], rgba);
}

void SpriteBatch::Triangle(const engine::Vector3 c[3], const engine::Vector2 uv[3], engine::Color color) {
    const std::uint8_t rgba[4] = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    if (rgba[3] == 0) return;
    for (int i = 0; i < 3; ++i) Push(c[i], uv[i], rgba);
}

void SpriteBatch::Flush() {
    if (_vertices.empty()) return;
    _program.Use();
    // uTexture is never set and so keeps its default of 0, which means this unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    std::size_t bytes = _vertices.size() * sizeof(SpriteVertex);
    // The buffer only grows; a fresh store each time would make the driver allocate every frame.
    if (bytes > _capacity) {
        // Doubling keeps regrowth rare: with 100 KB held and 120 KB needed, it takes 200 KB.
        _capacity = std::max(bytes, _capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    _vertices.clear();
}

} // namespace garden_app
