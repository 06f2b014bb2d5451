#pragma once
#include <array>
#include <vector>

#include "app/garden/window/Matrix4.h"
#include "app/garden/window/Meshes.h"
#include "app/garden/window/ParticleBurst.h"
#include "app/garden/window/ShaderProgram.h"
#include "app/garden/window/TextAtlas.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace garden_app {

class SpriteBatch;
class TextureCache;
class WorldDrawList;

// Draws the world as the main camera sees it: the sky (its clear colour), the primitive meshes lit by
// a sun and ambient light, the outline highlights, lines and particles, and on a call of its own the world
// text (so the window can keep labels under the HUD). Without a main camera only the clear colour is drawn.
class WorldRenderer {
public:
    WorldRenderer(TextureCache& textures, SpriteBatch& batch, const TextAtlas& atlas);

    void Draw(const WorldDrawList& list, const engine::Camera* camera, int width, int height);
    // The world text, after Draw and through its camera: each turned to read the right way round
    // (ReadingSide) and hidden by the meshes in front of it.
    void DrawTexts(const WorldDrawList& list);
    // World to clip space of the last drawing (world-space canvases draw with it), and its eye.
    const Matrix4& viewProjection() const { return _viewProjection; }
    engine::Vector3 eye() const { return _eye; }
    bool hasCamera() const { return _hasCamera; }

private:
    // A mesh to draw this frame and how far ahead of the eye its centre is.
    struct Ordered {
        std::size_t mesh;
        float depth;
        bool transparent;
        MeshDetail detail;
    };
    // The lit shader, with the texture fetch or without it (for plain colours), lighting each pixel or
    // (for flat faces) each face.
    struct Lit {
        ShaderProgram program;
        GLint model, viewProjection, normal, color, uvTransform, sun, sunColor, ambient;
    };
    static Lit MakeLit(const char* name, bool textured, bool flat);
    void DrawMesh(const WorldDrawList& list, const Ordered& item, const Lit*& bound);
    void DrawOutlines(const WorldDrawList& list, int width, int height);
    void DrawParticles(const WorldDrawList& list, engine::Vector3 right, engine::Vector3 up);

    TextureCache& _textures;
    SpriteBatch& _batch;
    const TextAtlas& _atlas;
    PrimitiveMeshes _meshes;
    // [textured, plain][lit per pixel, per face]
    std::array<std::array<Lit, 2>, 2> _lit;
    ShaderProgram _outline;
    struct {
        GLint model, viewProjection, shift, color;
    } _outlineUniforms{};
    Matrix4 _viewProjection;
    bool _hasCamera = false;
    engine::Vector3 _eye;
    // Scratch, kept between frames.
    std::vector<Ordered> _order;
    std::vector<std::size_t> _outlined;
    std::vector<Particle> _particles;
    std::vector<GlyphQuad> _glyphs;
    std::vector<engine::Vector3> _linePoints;
};

} // namespace garden_app
