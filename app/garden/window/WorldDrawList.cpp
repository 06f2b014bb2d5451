/*
 * Gathers what a frame draws by walking the scene from its roots, carrying the world matrix and
 * the outline in force down to the children. Build empties the lists and starts Visit at each
 * root, and Visit files each enabled component under its type.
 */
#include "app/garden/window/WorldDrawList.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace garden_app {

void WorldDrawList::Build(const engine::Scene& scene) {
    _meshes.clear();
    _lines.clear();
    _texts.clear();
    _particles.clear();
    _outlines.clear();
    scene.ForEachRootObject([this](engine::GameObject& root) { Visit(root, Matrix4::Identity(), nullptr); });
}

void WorldDrawList::Visit(const engine::GameObject& object, const Matrix4& parent, const engine::Outline* outline) {
    // Returning here skips the whole subtree, so an object's own flag is enough and its ancestors
    // need no check.
    if (!object.activeSelf() || object.IsDestroyed()) return;
    const engine::Transform& t = object.transform();
    Matrix4 world = parent * Matrix4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // Outlines are found in a pass of their own, so a mesh gets its object's outline even when
    // that component comes after it. With several enabled, the last one wins.
    for (const auto& owned : object.components()) {
        engine::Component* c = owned.get();
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* o = dynamic_cast<engine::Outline*>(c)) {
            outline = o;
            if (o->needsRefresh) _outlines.push_back(o);
        }
    }
    for (const auto& owned : object.components()) {
        const engine::Component* c = owned.get();
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(c)) _meshes.push_back({mesh, world, outline});
        else if (auto* line = dynamic_cast<const engine::LineRenderer*>(c)) _lines.push_back({line, world});
        else if (auto* text = dynamic_cast<const engine::WorldText*>(c)) _texts.push_back({text, world});
        else if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(c)) {
            if (ps->isPlaying()) _particles.push_back({ps, world});
        }
    }
    // The outline is passed by value, so one found in a child does not reach its siblings.
    for (const engine::Transform* child : t.children()) Visit(child->gameObject(), world, outline);
}

} // namespace garden_app
