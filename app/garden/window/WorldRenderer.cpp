#include "app/garden/window/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/garden/window/LineRibbon.h"
#include "app/garden/window/ReadingSide.h"
#include "app/garden/window/SpriteBatch.h"
#include "app/garden/window/TextureCache.h"
#include "app/garden/window/ViewFrustum.h"
#include "app/garden/window/WorldDrawList.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"

namespace garden_app {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// The direction the sunlight travels, and how much of it and of the sky's ambient light there is:
// ground facing straight up shows about its own colour.
const Vector3 kSun = Vector3{0.35f, -0.8f, 0.45f}.Normalized();
constexpr float kSunLight[3] = {0.72f, 0.7f, 0.66f};
constexpr float kAmbient[3] = {0.44f, 0.46f, 0.5f};
// Shown where there is no camera.
constexpr Color kNoCamera{0.08f, 0.09f, 0.1f, 1};
constexpr std::size_t kParticlesPerSystem = 2000;
// The opaque meshes are handed to the renderer in parts of this many: a software renderer draws each part on its
// threads while the next is handed over. Each flush wakes those threads, which costs more than it gains when every
// core is busy, so only a few parts a frame.
constexpr std::size_t kMeshesPerFlush = 96;

// The coarsest cut of a round shape of this many pixels of round radius (at its nearest point) whose edges
// stray from the true outline by at most half a pixel.
MeshDetail DetailFor(float radiusPixels) {
    static const float below[2] = {
        0.5f / (1 - std::cos(3.14159265f / static_cast<float>(SegmentsAround(MeshDetail::Tiny)))),
        0.5f / (1 - std::cos(3.14159265f / static_cast<float>(SegmentsAround(MeshDetail::Coarse))))};
    return radiusPixels < below[0] ? MeshDetail::Tiny : radiusPixels < below[1] ? MeshDetail::Coarse : MeshDetail::Fine;
}

// The radius of a placed shape's round part: the longest of its placement's axes across which it is round,
// times the primitives' radius of a half.
float RoundRadius(const Matrix4& m, engine::PrimitiveMesh mesh) {
    auto axis = [&m](int c) {
        return std::sqrt(m.At(0, c) * m.At(0, c) + m.At(1, c) * m.At(1, c) + m.At(2, c) * m.At(2, c));
    };
    float r = std::max(axis(0), axis(2));
    if (mesh == engine::PrimitiveMesh::Sphere) r = std::max(r, axis(1));
    return 0.5f * r;
}

bool IsRound(engine::PrimitiveMesh mesh) {
    return mesh != engine::PrimitiveMesh::Box && mesh != engine::PrimitiveMesh::Plane;
}

// The lit shaders are built from one source with two switches: TEXTURED (meshes without a texture skip its
// fetch) and FLAT. Shapes whose faces are flat (boxes, planes) are lit once per face in the vertex shader,
// which gives the same colour as lighting each pixel for a fraction of the work.
const char* kLitCommon = R"(
uniform vec3 uSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
vec3 Light(vec3 normal) { return uAmbient + uSunColor * max(dot(normalize(normal), -uSun), 0.0); }
#if FLAT
#define SURFACE(direction) flat direction vec3 vLight
#else
#define SURFACE(direction) direction vec3 vNormal
#endif
)";

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormal;
uniform vec4 uUvTransform;
SURFACE(out);
out vec2 vUv;
void main() {
#if FLAT
    vLight = Light(uNormal * aNormal);
#else
    vNormal = uNormal * aNormal;
#endif
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* kLitFragment = R"(
SURFACE(in);
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if TEXTURED
    vec4 base = uColor * texture(uTexture, vUv);
#else
    vec4 base = uColor;
#endif
#if FLAT
    vec3 light = vLight;
#else
    vec3 light = Light(vNormal);
#endif
    fragColor = vec4(base.rgb * light, base.a);
}
)";

// The outline: the mesh drawn again shifted on screen by the outline's width in pixels, once for each
// of eight directions; the stencil keeps the copies off the mesh itself, leaving a rim of that width.
const char* kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec2 uShift;
void main() {
    vec4 clip = uViewProjection * (uModel * vec4(aPosition, 1.0));
    gl_Position = vec4(clip.xy + uShift * clip.w, clip.zw);
}
)";

const char* kOutlineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Empty text counts as one line and a trailing newline adds an empty one ("a\n" gives 2), which
// agrees with the rows DrawTexts walks through.
std::size_t CountLines(std::string_view text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1; }

} // namespace

WorldRenderer::Lit WorldRenderer::MakeLit(const char* name, bool textured, bool flat) {
    const std::string head = std::string("#version 330 core\n#define TEXTURED ") + (textured ? "1" : "0") +
                             "\n#define FLAT " + (flat ? "1" : "0") + "\n" + kLitCommon;
    Lit lit{ShaderProgram(name, (head + kLitVertex).c_str(), (head + kLitFragment).c_str()),
            -1, -1, -1, -1, -1, -1, -1, -1};
    const ShaderProgram& p = lit.program;
    lit.model = p.Uniform("uModel");
    lit.viewProjection = p.Uniform("uViewProjection");
    lit.normal = p.Uniform("uNormal");
    lit.color = p.Uniform("uColor");
    lit.uvTransform = p.Uniform("uUvTransform");
    lit.sun = p.Uniform("uSun");
    lit.sunColor = p.Uniform("uSunColor");
    lit.ambient = p.Uniform("uAmbient");
    return lit;
}

WorldRenderer::WorldRenderer(TextureCache& textures, SpriteBatch& batch, const TextAtlas& atlas)
    : _textures(textures), _batch(batch), _atlas(atlas),
      _lit{{{MakeLit("lit", true, false), MakeLit("lit flat", true, true)},
            {MakeLit("lit plain", false, false), MakeLit("lit plain flat", false, true)}}},
      _outline("outline", kOutlineVertex, kOutlineFragment) {
    _outlineUniforms = {_outline.Uniform("uModel"), _outline.Uniform("uViewProjection"), _outline.Uniform("uShift"),
                        _outline.Uniform("uColor")};
}

void WorldRenderer::Draw(const WorldDrawList& list, const engine::Camera* camera, int width, int height) {
    Color sky = camera ? camera->backgroundColor : kNoCamera;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (engine::Outline* o : list.outlines()) o->needsRefresh = false;
    _hasCamera = camera != nullptr && width > 0 && height > 0;
    if (!_hasCamera) return;

    const engine::Transform& eye = camera->transform();
    _eye = eye.position();
    engine::Quaternion look = eye.rotation();
    _viewProjection = Matrix4::Perspective(camera->fieldOfView, static_cast<float>(width) / static_cast<float>(height),
                                           camera->nearClipPlane, camera->farClipPlane) *
                      Matrix4::View(_eye, look);

    // Opaque meshes first, nearest first so that the depth test turns away the hidden pixels of those
    // behind before they are shaded; see-through ones afterwards, farthest first. Equal depths keep the
    // scene's order, which decides between surfaces drawn in the same place. Meshes wholly outside the
    // view are not drawn.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const auto& pair : _lit)
        for (const Lit& lit : pair) {
            lit.program.Use();
            glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, _viewProjection.m);
            glUniform3f(lit.sun, kSun.x, kSun.y, kSun.z);
            glUniform3fv(lit.sunColor, 1, kSunLight);
            glUniform3fv(lit.ambient, 1, kAmbient);
        }
    glActiveTexture(GL_TEXTURE0);
    _order.clear();
    _outlined.clear();
    const ViewFrustum frustum(_viewProjection);
    // Pixels across per unit of size at one unit ahead of the eye.
    const float focal = 0.5f * static_cast<float>(height) / std::tan(camera->fieldOfView * 3.14159265f / 360.0f);
    Vector3 forward = look * Vector3::forward();
    const auto& meshes = list.meshes();
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const WorldDrawList::Mesh& mesh = meshes[i];
        if (mesh.outline) _outlined.push_back(i);
        Vector3 centre = mesh.world.Translation();
        const engine::PrimitiveMesh shape = mesh.renderer->mesh;
        const float bound = PlacedRadius(mesh.world, _meshes.Radius(shape));
        if (!frustum.SphereVisible(centre, bound)) continue;
        const float depth = Vector3::Dot(centre - _eye, forward), nearest = depth - bound;
        const MeshDetail detail = IsRound(shape) && nearest > camera->nearClipPlane
                                      ? DetailFor(RoundRadius(mesh.world, shape) * focal / nearest)
                                      : MeshDetail::Fine;
        _order.push_back({i, depth, mesh.renderer->activeMaterial().color.a < 1, detail});
    }
    std::sort(_order.begin(), _order.end(), [](const Ordered& a, const Ordered& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (a.depth != b.depth) return a.transparent ? a.depth > b.depth : a.depth < b.depth;
        return a.mesh < b.mesh;
    });
    const Lit* bound = nullptr;
    std::size_t next = 0;
    for (; next < _order.size() && !_order[next].transparent; ++next) {
        DrawMesh(list, _order[next], bound);
        // Elsewhere than on a software renderer this only sends the work a little sooner.
        if (next % kMeshesPerFlush == kMeshesPerFlush - 1) glFlush();
    }
    if (!_outlined.empty()) {
        DrawOutlines(list, width, height);
        bound = nullptr;
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (; next < _order.size(); ++next) DrawMesh(list, _order[next], bound);

    glDisable(GL_CULL_FACE);
    _batch.Begin(_viewProjection);
    for (const auto& line : list.lines()) {
        _batch.SetTexture(_textures.Get(line.part->activeMaterial().mainTexture, true).id);
        AppendLineRibbon(_batch, *line.part, line.world, _eye, _linePoints);
    }
    DrawParticles(list, look * Vector3::right(), look * Vector3::up());
    _batch.Flush();
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void WorldRenderer::DrawMesh(const WorldDrawList& list, const Ordered& item, const Lit*& bound) {
    const WorldDrawList::Mesh& mesh = list.meshes()[item.mesh];
    const engine::Material& m = mesh.renderer->activeMaterial();
    float normal[9];
    float det = NormalMatrix(mesh.world, normal);
    if (det == 0) return;
    // The white texture (no texture, or one that could not be read) changes nothing: skip its fetch.
    const GLuint texture = _textures.Get(m.mainTexture, true).id;
    const bool plain = texture == _textures.White().id;
    const Lit& lit = _lit[plain ? 1 : 0][IsRound(mesh.renderer->mesh) ? 0 : 1];
    if (bound != &lit) {
        lit.program.Use();
        bound = &lit;
    }
    // A mirroring placement turns the triangles' winding around.
    glFrontFace(det < 0 ? GL_CW : GL_CCW);
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, mesh.world.m);
    glUniformMatrix3fv(lit.normal, 1, GL_FALSE, normal);
    glUniform4f(lit.color, m.color.r, m.color.g, m.color.b, m.color.a);
    if (!plain) {
        glUniform4f(lit.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    _meshes.Draw(mesh.renderer->mesh, item.detail);
    glFrontFace(GL_CCW);
}

// Works in two rounds: the first writes 1 to the stencil under every outlined mesh, the second
// draws shifted copies only where the stencil is still 0. It relies on Draw having cleared the
// stencil to 0. As all meshes are marked before any rim is drawn, a rim never covers another
// outlined mesh, even one whose own outline is skipped.
void WorldRenderer::DrawOutlines(const WorldDrawList& list, int width, int height) {
    const auto& meshes = list.meshes();
    _outline.Use();
    glUniformMatrix4fv(_outlineUniforms.viewProjection, 1, GL_FALSE, _viewProjection.m);
    glEnable(GL_STENCIL_TEST);
    // The winding of mirrored meshes isn't corrected here as in DrawMesh, so both sides are drawn
    // to cover the whole silhouette.
    glDisable(GL_CULL_FACE);
    // Mark where the outlined meshes are, hidden parts included, so the rims only show around them.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glUniform2f(_outlineUniforms.shift, 0, 0);
    for (std::size_t i : _outlined) {
        glUniformMatrix4fv(_outlineUniforms.model, 1, GL_FALSE, meshes[i].world.m);
        _meshes.Draw(meshes[i].renderer->mesh);
    }
    // Each rim pixel is drawn once however many shifted copies cover it: the stencil is set as it goes.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    // Without the increment, overlapping copies would blend twice, and a rim of alpha 0.5 would
    // show 0.75 in places. A pixel that fails the depth test stays 0, so a later copy or mesh can
    // still claim it; where two rims overlap, the first to pass wins.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Clip space is 2 units across, so a 4 pixel rim on a 1000 pixel wide target shifts by 0.008.
    // The shader multiplies the shift by w, which the perspective divide takes out again, keeping
    // the width the same at any distance.
    const float pixelX = 2.0f / static_cast<float>(width), pixelY = 2.0f / static_cast<float>(height);
    for (std::size_t i : _outlined) {
        const engine::Outline& o = *meshes[i].outline;
        // Written as a negation so that a NaN width is skipped as well.
        if (!(o.width > 0) || o.color.a <= 0) continue;
        // Each case sets the depth state it needs, because the mesh before may have left another
        // mode's. HiddenOnly passes where the copy lies behind what is already drawn.
        switch (o.mode) {
        case engine::OutlineMode::All: glDisable(GL_DEPTH_TEST); break;
        case engine::OutlineMode::VisibleOnly:
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            break;
        case engine::OutlineMode::HiddenOnly:
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_GREATER);
            break;
        }
        glUniform4f(_outlineUniforms.color, o.color.r, o.color.g, o.color.b, o.color.a);
        glUniformMatrix4fv(_outlineUniforms.model, 1, GL_FALSE, meshes[i].world.m);
        for (int k = 0; k < 8; ++k) {
            // Steps of an eighth of a turn. At k = 1 a width of 4 shifts about 2.83 pixels on both
            // axes, so diagonal copies lie as far out as straight ones.
            float angle = static_cast<float>(k) * 0.785398163f;
            glUniform2f(_outlineUniforms.shift, std::cos(angle) * o.width * pixelX, std::sin(angle) * o.width * pixelY);
            _meshes.Draw(meshes[i].renderer->mesh);
        }
    }
    // Returns to the opaque pass's state; the see-through pass needs the depth test and culling
    // back on.
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// right and up are the camera's axes in world space, so every quad faces the viewer. Only the
// position of a system's placement is used here; its rotation and scale don't reach the quads.
void WorldRenderer::DrawParticles(const WorldDrawList& list, Vector3 right, Vector3 up) {
    if (list.particles().empty()) return;
    _batch.SetTexture(_textures.Dot().id);
    static const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& item : list.particles()) {
        _particles.clear();
        SampleParticles(*item.part, item.part->time(), kParticlesPerSystem, _particles);
        Vector3 origin = item.world.Translation();
        for (const Particle& p : _particles) {
            Vector3 at = origin + p.offset;
            Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const Vector3 corner[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
            _batch.Quad(corner, uv, p.color);
        }
    }
}

void WorldRenderer::DrawTexts(const WorldDrawList& list) {
    if (!_hasCamera || list.texts().empty() || !_atlas.valid()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _batch.Begin(_viewProjection);
    _batch.SetTexture(_atlas.texture());
    for (const auto& item : list.texts()) {
        const engine::WorldText& t = *item.part;
        const Matrix4 placed = ReadingSide(item.world, _eye);
        if (t.text.empty() || !(t.size > 0)) continue;
        std::string_view text = t.text;
        float lineHeight = t.size;
        float em = lineHeight / _atlas.LineHeight(1);
        float top = static_cast<float>(CountLines(text)) * lineHeight * 0.5f;
        // The line's spare height above and below the glyphs is shared evenly.
        float spare = lineHeight - (_atlas.Ascent(em) - _atlas.Descent(em));
        std::size_t start = 0;
        for (int row = 0; start <= text.size(); ++row) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            float baseline = top - static_cast<float>(row) * lineHeight - spare * 0.5f - _atlas.Ascent(em);
            float w = _atlas.LineWidth(line, em);
            float x = t.alignment == engine::WorldTextAlignment::Left     ? 0
                      : t.alignment == engine::WorldTextAlignment::Center ? -w * 0.5f
                                                                          : -w;
            _glyphs.clear();
            _atlas.LayoutLine(line, em, x, baseline, _glyphs);
            for (const GlyphQuad& g : _glyphs) {
                const Vector3 corner[4] = {placed.MultiplyPoint({g.x0, g.y0, 0}), placed.MultiplyPoint({g.x1, g.y0, 0}),
                                           placed.MultiplyPoint({g.x1, g.y1, 0}), placed.MultiplyPoint({g.x0, g.y1, 0})};
                const Vector2 uv[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
                _batch.Quad(corner, uv, t.color);
            }
            start = end + 1;
        }
    }
    _batch.Flush();
    glDepthMask(GL_TRUE);
}

} // namespace garden_app
