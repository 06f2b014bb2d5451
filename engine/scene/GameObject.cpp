/*
 * Builds an object with its transform, attaches components and carries activation down the tree.
 * Components are woken the first time their object is active, then told of each change through
 * RefreshEnabled.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {
    // The transform is not registered here: the scene does that once the object has its own order
    // number.
    auto t = MakeComponent<Transform>();
    _transform = t.get();
    t->_gameObject = this;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = AttachUnawake(std::move(component));
    // On an inactive object Awake waits for the first activation, in PropagateActive.
    if (_activeInHierarchy && !_destroyed) {
        c->_awoken = true;
        c->Awake();
        c->RefreshEnabled();
    }
}

Component* GameObject::AttachUnawake(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _components.push_back(std::move(component));
    _scene->Register(c);
    return c;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    _activeSelf = active;
    Transform* p = _transform->parent();
    PropagateActive(!p || p->gameObject().activeInHierarchy());
}

void GameObject::PropagateActive(bool parentActive) {
    bool now = parentActive && _activeSelf && !_destroyed;
    // Under an inactive parent, SetActive(true) changes only _activeSelf: the result is false as
    // before, and the walk ends here.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // Hooks may add components or children: walk by index and re-check sizes.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        if (now && !c->_awoken) {
            c->_awoken = true;
            c->Awake();
        }
        c->RefreshEnabled();
        _scene->RefreshPasses(*c);
    }
    const auto& kids = _transform->children();
    // Passes on the member, not `now`, because a hook above may have changed the activation again.
    for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject().PropagateActive(_activeInHierarchy);
}

} // namespace engine
