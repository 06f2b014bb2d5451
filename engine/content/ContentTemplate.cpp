/*
 * Turns parsed nodes into live objects in two passes: the first creates objects, placement and
 * components, the second runs the field appliers. Both passes share an InstanceContext indexed
 * like _nodes, through which a field reaches the other objects of its copy. Build does not wake
 * its root, while BuildScene wakes its roots itself. TreeScope turns a written reference into a
 * node index and lists the component types found there.
 */
#include "engine/content/ContentTemplate.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

std::vector<GameObject*> ContentTemplate::BuildRoots(Scene& scene, Transform* parent, bool onlyFirstRoot) const {
    InstanceContext ic;
    ic.objects.assign(_nodes.size(), nullptr);
    std::vector<std::vector<Component*>> made(_nodes.size());
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const Node& n = _nodes[i];
        // Pre-order puts a root's whole subtree before the next root: with parents -1, 0, 0, -1
        // the loop stops at index 3.
        if (n.parent < 0 && onlyFirstRoot && !roots.empty()) break;
        Transform* p = n.parent >= 0 ? &ic.objects[static_cast<std::size_t>(n.parent)]->transform() : parent;
        GameObject* go = nullptr;
        if (n.instanceOf) {
            // The nested call applies its own fields against its own context, so references inside
            // it stay within that copy; the lines below only override what this node sets.
            go = n.instanceOf->BuildRoots(scene, p, true).front();
            if (n.hasName) go->SetName(n.name);
            if (n.hasActive) scene.SetActiveUnawake(*go, n.active);
        } else {
            go = scene.CreateUnawake(n.name, p, n.active);
        }
        if (!n.instanceOf || n.hasLayer) go->SetLayer(n.layer);
        Transform& t = go->transform();
        if (n.position.has) t.SetLocalPosition(n.position.value);
        if (n.rotation.has) t.SetLocalRotation(Quaternion::Euler(n.rotation.value));
        if (n.scale.has) t.SetLocalScale(n.scale.value);
        for (auto& spec : n.components) {
            Component* component = go->AttachUnawake(spec.type->makeComponent());
            if (!spec.enabled) component->SetEnabled(false);
            made[i].push_back(component);
        }
        ic.objects[i] = go;
        if (n.parent < 0) roots.push_back(go);
    }
    // Fields go in once every object of the copy exists, so references inside it resolve.
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        // Nodes after the early break were never built.
        if (!ic.objects[i]) continue;
        const Node& n = _nodes[i];
        for (std::size_t c = 0; c < n.components.size(); ++c)
            for (auto& a : n.components[c].appliers) a(made[i][c], ic);
    }
    return roots;
}

GameObject* ContentTemplate::Build(Scene& scene, Transform* parent) const {
    auto roots = BuildRoots(scene, parent, true);
    return roots.empty() ? nullptr : roots.front();
}

void ContentTemplate::BuildScene(Scene& scene) const {
    auto roots = BuildRoots(scene, nullptr, false);
    // Waking waits until every root is built and has its fields.
    for (GameObject* r : roots) scene.Wake(*r);
}

std::vector<const TypeInfo*> ContentTemplate::RootTypes() const { return _scope.TypesAt(0); }

int TreeScope::Resolve(const std::string& reference, ParseContext& ctx) const {
    std::string key = reference.substr(1);
    // An id beats a name, even one on an earlier node; "#door" looks for "door".
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (!nodes[i].id.empty() && nodes[i].id == key) return static_cast<int>(i);
    int found = -1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name != key) continue;
        if (found >= 0) {
            ctx.Error("the reference \"" + reference + "\" names more than one object; give one an \"id\"");
            return -1;
        }
        found = static_cast<int>(i);
    }
    if (found < 0) ctx.Error("the reference \"" + reference + "\" names no object of this file");
    return found;
}

// Copies of copies are followed through their node 0; a type on both levels is listed twice, and
// an index out of range gives an empty list.
std::vector<const TypeInfo*> TreeScope::TypesAt(int index) const {
    if (index < 0 || index >= static_cast<int>(nodes.size())) return {};
    const Node& n = nodes[static_cast<std::size_t>(index)];
    std::vector<const TypeInfo*> out = n.types;
    if (n.instanceOf) {
        auto more = n.instanceOf->TypesAt(0);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

} // namespace engine
