#pragma once
#include <vector>

#include "app/garden/window/Matrix4.h"

namespace engine {
class GameObject;
class LineRenderer;
class MeshRenderer;
class Outline;
class ParticleSystem;
class Scene;
class WorldText;
} // namespace engine

namespace garden_app {

// The world's drawn parts of one frame, gathered by one walk of the active scene tree with their
// world placements. The lists keep their memory between frames; the pointers are valid until the
// scene changes, so build it again before each drawing.
class WorldDrawList {
public:
    template <class T>
    struct Item {
        T* part;
        Matrix4 world;
    };
    struct Mesh {
        const engine::MeshRenderer* renderer;
        Matrix4 world;
        // The enabled highlight of its object or the nearest ancestor, if any.
        const engine::Outline* outline;
    };

    void Build(const engine::Scene& scene);

    const std::vector<Mesh>& meshes() const { return _meshes; }
    const std::vector<Item<const engine::LineRenderer>>& lines() const { return _lines; }
    const std::vector<Item<const engine::WorldText>>& texts() const { return _texts; }
    const std::vector<Item<const engine::ParticleSystem>>& particles() const { return _particles; }
    // Outlines asked to refresh what the window keeps of their meshes; the window keeps nothing, so
    // it only clears the request.
    const std::vector<engine::Outline*>& outlines() const { return _outlines; }

private:
    void Visit(const engine::GameObject& object, const Matrix4& parent, const engine::Outline* outline);

    std::vector<Mesh> _meshes;
    std::vector<Item<const engine::LineRenderer>> _lines;
    std::vector<Item<const engine::WorldText>> _texts;
    std::vector<Item<const engine::ParticleSystem>> _particles;
    std::vector<engine::Outline*> _outlines;
};

} // namespace garden_app
