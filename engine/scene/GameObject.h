/*
 * Holds the components of one object and answers searches by type, over itself or over the tree
 * that the transforms form. Searches pass over destroyed components, which stay in the list until
 * the scene frees them. Creation, destruction and ordering belong to Scene, which reaches the
 * private state as a friend.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // The object's own switch; activeInHierarchy also needs every ancestor to be on. A child left
    // on under a parent that is off has true here and false there.
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }

    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }
    const Lifetime& Life() const { return _life; }

    // Attaches a new component; on an active object its Awake and OnEnable run at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        // Made while T is still known, because the passes are worked out from T's overrides and a
        // Component pointer could not give them later.
        auto owned = MakeComponent<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Attaches without running hooks: content loading fills fields first, then wakes the tree.
    Component* AttachUnawake(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        // Returns the first match in attachment order. The dynamic_cast also matches derived
        // types, so asking for Renderer finds a MeshRenderer.
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Pre-order over this object and its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            // Returning false ends the whole walk at the first match.
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object itself and, unlike the search in children, takes inactive
        // ancestors too.
        for (const Transform* t = _transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;
    // Private so that objects come from the scene, which gives them their order number and
    // registers the transform.
    GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Visits this object and its descendants pre-order while `visit` returns true; inactive
    // subtrees are skipped unless includeInactive.
    template <class F>
    bool VisitTree(bool includeInactive, F&& visit) const {
        // True here means "go on": this subtree is skipped but its siblings are still visited. An
        // inactive starting object therefore yields nothing by default.
        if (!includeInactive && !_activeInHierarchy) return true;
        if (_destroyed) return true;
        if (!visit(*this)) return false;
        // The child list is walked directly, so `visit` must not add, remove or move children.
        for (Transform* child : _transform->children())
            if (!child->gameObject().VisitTree(includeInactive, visit)) return false;
        return true;
    }
    // Recomputes activeInHierarchy below this object and sends the hooks that follow from it.
    void PropagateActive(bool parentActive);

    Scene* _scene;
    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyed = false;
    // Read on root objects when a scene loads; a root that has it keeps its whole tree.
    bool _persistent = false;
    // Creation order in the scene, from 1.
    std::uint64_t _order = 0;
    // Points into _components, whose first element owns the transform.
    Transform* _transform = nullptr;
    // Owns the components. Hooks can make this vector grow, so code that calls them must walk it
    // by index.
    std::vector<std::unique_ptr<Component>> _components;
    Lifetime _life;
};

template <class T>
T* Component::GetComponent() const {
    // Defined here because it needs the complete GameObject type.
    return _gameObject->GetComponent<T>();
}

} // namespace engine
