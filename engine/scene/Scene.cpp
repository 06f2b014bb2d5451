/*
 * Owns the game objects in creation order and drives their lives: building, waking, per-frame
 * passes, destruction and freeing. Objects and components draw their order from one counter, which
 * sorts the pass lists and lets a dead object be found by binary search. Creation builds first and
 * wakes second, so Awake sees a finished tree. State changes reach the pass lists through
 * RefreshPasses, and a component moves from the start list to the update lists when it starts.
 * Destroy only marks and queues; the memory goes in FlushDestroyed, so pointers held during a pass
 * stay valid until then.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

// Sends no destroy hooks itself; Clear does that. The pass lists hold raw component pointers, so
// they are emptied before the objects go.
Scene::~Scene() {
    // Free children before parents is not needed: every object of a tree goes at once.
    for (PassList* list : {&_starting, &_fixedUpdating, &_updating, &_lateUpdating}) list->Clear();
    _objects.clear();
}

GameObject* Scene::CreateUnawake(std::string name, Transform* parent, bool active) {
    _objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* go = _objects.back().get();
    go->_order = ++_lastOrder;
    go->_activeSelf = active;
    Register(go->_transform);
    go->_transform->_awoken = false;
    if (parent) {
        go->_transform->_parent = parent;
        parent->_children.push_back(go->_transform);
    }
    go->_activeInHierarchy = go->_activeSelf && (!parent || parent->gameObject().activeInHierarchy());
    // Register ran before the active state was known, so membership is worked out again now.
    RefreshPasses(*go->_transform);
    return go;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    GameObject* go = CreateUnawake(std::move(name), parent);
    Wake(*go);
    return go;
}

void Scene::SetActiveUnawake(GameObject& object, bool active) {
    object._activeSelf = active;
    Transform* p = object._transform->parent();
    bool parentActive = !p || p->gameObject()._activeInHierarchy;
    // A lambda cannot name itself, so it is passed in as `self` to recurse. Turning an object off
    // makes an active child inactive in the hierarchy but leaves the child's own flag alone, so
    // turning it on again restores the child.
    auto recompute = [this](auto& self, GameObject& go, bool parentOn) -> void {
        go._activeInHierarchy = parentOn && go._activeSelf;
        for (auto& c : go._components) RefreshPasses(*c);
        for (Transform* c : go._transform->children()) self(self, c->gameObject(), go._activeInHierarchy);
    };
    recompute(recompute, object, parentActive);
}

void Scene::Wake(GameObject& root) {
    if (root._destroyed || !root._activeInHierarchy) return;
    // Walked by index because Awake may add components and so move the vector's storage; those
    // added are reached by this same loop.
    for (std::size_t i = 0; i < root._components.size(); ++i) {
        Component* c = root._components[i].get();
        if (c->_destroyed || c->_awoken) continue;
        // Set before the call, so a nested Wake from inside Awake does not awaken the component
        // twice.
        c->_awoken = true;
        c->Awake();
        c->RefreshEnabled();
    }
    const auto& kids = root._transform->children();
    for (std::size_t i = 0; i < kids.size(); ++i) Wake(kids[i]->gameObject());
}

GameObject* Scene::Instantiate(const Template& original, Transform* parent) {
    GameObject* go = original.Build(*this, parent);
    if (go) Wake(*go);
    return go;
}

GameObject* Scene::Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* go = original.Build(*this, parent);
    if (!go) return nullptr;
    // Placed before Wake, so Awake and OnEnable already see the final pose.
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    Wake(*go);
    return go;
}

void Scene::Register(Component* component) {
    component->_order = ++_lastOrder;
    RefreshPasses(*component);
}

void Scene::RefreshPasses(Component& c) {
    const bool takesPart = c._passes != 0 && c.isActiveAndEnabled();
    // Keeps joins and leaves strictly alternating, as PassList requires: a repeated refresh with
    // the same outcome touches no list.
    if (takesPart == c._inPasses) return;
    c._inPasses = takesPart;
    if (!c._started) {
        if (takesPart) _starting.Join(c, c._order);
        else _starting.Leave(c, c._order);
        return;
    }
    // Passes are bits: with kUpdate | kLateUpdate = 12, 12 & kFixedUpdate (2) is 0, so the fixed
    // list is left alone while the other two change.
    auto apply = [&](PassList& list, std::uint8_t pass) {
        if (!(c._passes & pass)) return;
        if (takesPart) list.Join(c, c._order);
        else list.Leave(c, c._order);
    };
    apply(_fixedUpdating, passes::kFixedUpdate);
    apply(_updating, passes::kUpdate);
    apply(_lateUpdating, passes::kLateUpdate);
}

void Scene::JoinStartedPasses(Component& c) {
    if (c._passes & passes::kFixedUpdate) _fixedUpdating.Join(c, c._order);
    if (c._passes & passes::kUpdate) _updating.Join(c, c._order);
    if (c._passes & passes::kLateUpdate) _lateUpdating.Join(c, c._order);
}

void Scene::AddMoved(Transform& t) {
    t._movedIndex = static_cast<std::uint32_t>(_moved.size());
    _moved.push_back(&t);
}

void Scene::DropMoved(Transform& t) {
    // Nulled rather than erased, since erasing would shift later entries away from the indices
    // their transforms store. The transform must currently be in the list.
    _moved[t._movedIndex] = nullptr;
    t._movedIndex = Transform::kNotMoved;
}

void Scene::TakeMoved(std::vector<Transform*>& outMoved) {
    outMoved.clear();
    // The swap leaves the caller's emptied buffer here for the next moves, so its capacity is
    // reused. Resetting the indices below lets each transform be recorded afresh.
    outMoved.swap(_moved);
    for (Transform* t : outMoved)
        if (t) t->_movedIndex = Transform::kNotMoved;
}

void Scene::MarkDestroyed(GameObject& object) {
    if (object._destroyed) return;
    object._destroyed = true;
    _dead.push_back(&object);
    object._life.End();
    for (auto& c : object._components) {
        c->_destroyed = true;
        c->_life.End();
        RefreshPasses(*c);
    }
    // Recursion stops at a child already destroyed, so live children given to that child later are
    // missed here; MarkDescendants looks through destroyed objects to reach them.
    for (Transform* child : object._transform->children()) MarkDestroyed(child->gameObject());
}

void Scene::MarkDescendants(GameObject& object) {
    for (Transform* child : object._transform->children()) {
        GameObject& c = child->gameObject();
        if (c._destroyed) MarkDescendants(c);
        else MarkDestroyed(c);
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->_destroyed) return;
    MarkDestroyed(*object);
    // Only the top of the tree is queued; the hooks and the marking of late children walk down
    // from it.
    _destroyQueue.push_back(object);
    if (Transform* parent = object->_transform->parent()) parent->Tell(TransformChange::Children);
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroyed) return;
    if (component == component->_gameObject->_transform) {
        Destroy(component->_gameObject);
        return;
    }
    component->_destroyed = true;
    component->_life.End();
    RefreshPasses(*component);
    _componentDestroyQueue.push_back(component);
    component->_gameObject->_transform->Tell(TransformChange::Components);
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The flag goes on the root because BeginLoad tests only roots.
    object->transform().root()->gameObject()._persistent = true;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : _objects)
        if (!go->_destroyed && !go->_transform->parent()) out.push_back(go.get());
    return out;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& go : _objects)
        if (!go->_destroyed && go->_activeInHierarchy && go->_name == name) return go.get();
    return nullptr;
}

template <class F>
void Scene::ForEachLive(F&& f) {
    // Pause and quit are rare: the creation order is gathered for them rather than kept for every
    // component. Components registered during the walk wait for the next one.
    std::vector<Component*> all;
    for (auto& go : _objects)
        for (auto& c : go->_components) all.push_back(c.get());
    // Gathering goes object by object, so a component added late to an old object comes too early:
    // orders 2, 5, 4 become 2, 4, 5.
    std::sort(all.begin(), all.end(),
              [](const Component* a, const Component* b) { return a->_order < b->_order; });
    for (Component* c : all)
        if (c->isActiveAndEnabled()) f(*c);
}

void Scene::RunFixedUpdate() {
    // The bound is fixed before the walk: with a newest order of 40 it is 41, and a component
    // created by a hook gets at least 41 and is not visited.
    _fixedUpdating.Run(_lastOrder + 1, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunStartAndUpdate() {
    // Inactive components are not in the list: they keep waiting.
    _starting.Run(_lastOrder + 1, [this](Component& c) {
        // Leaving, marking as started and joining all come before Start, so a component that
        // disables itself in Start is taken out of the lists it has just joined. Types without a
        // Start hook pass through here too, as this is their way into the update lists.
        _starting.Leave(c, c._order);
        c._started = true;
        JoinStartedPasses(c);
        if (c._passes & passes::kStart) c.Start();
    });
    _updating.Run(_lastOrder + 1, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    _lateUpdating.Run(_lastOrder + 1, [](Component& c) { c.LateUpdate(); });
}

void Scene::SendApplicationPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::SendApplicationQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

void Scene::SendDestroyHooks(Component& c) {
    if (c._notifiedEnabled) {
        // Flags are cleared before the hooks run, so a component reached twice, through its own
        // queue entry and through its object, is told once.
        c._notifiedEnabled = false;
        c.OnDisable();
    }
    if (c._awoken) {
        c._awoken = false;
        c.OnDestroy();
    }
}

void Scene::CallDestroyHooks(GameObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) SendDestroyHooks(*object._components[i]);
    const auto& kids = object._transform->children();
    for (std::size_t i = 0; i < kids.size(); ++i) CallDestroyHooks(kids[i]->gameObject());
}

void Scene::FlushDestroyed() {
    if (_destroyQueue.empty() && _componentDestroyQueue.empty()) return;
    // Destroy hooks may destroy more; keep going until nothing is left.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (Component* c : components) SendDestroyHooks(*c);
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        // Children given to an object after it was destroyed go with it.
        for (GameObject* go : objects) MarkDescendants(*go);
        for (GameObject* go : objects) CallDestroyHooks(*go);
        // A surviving parent must not keep a child that is about to be freed.
        for (GameObject* go : objects) go->_transform->DetachFromParent();

        for (Component* c : components) {
            // Components of a destroyed object are freed along with it, so only those on surviving
            // objects are erased singly.
            if (c->_gameObject->_destroyed) continue;
            auto& list = c->_gameObject->_components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        RemoveDead();
    }
}

void Scene::RemoveDead() {
    if (_dead.empty()) return;
    // With 1000 objects, 62 dead (992) take the sorted path below and 63 (1008) take the full
    // walk.
    if (_dead.size() * 16 > _objects.size()) {
        // Many (a scene load): one walk over every object.
        std::erase_if(_objects, [](const std::unique_ptr<GameObject>& g) { return g->_destroyed; });
        _dead.clear();
        return;
    }
    // A few: each is found by its creation order, and the list closes up with the moves erase_if makes, so
    // objects are freed in the same order.
    std::sort(_dead.begin(), _dead.end(),
              [](const GameObject* a, const GameObject* b) { return a->_order < b->_order; });
    // Nothing before the oldest dead object moves. With orders 1, 3, 5, 7 and 3 dead, the walk
    // starts at 3, moves 5 into its slot, which frees 3, then 7 into the next, and the emptied
    // last slot is erased.
    auto out = std::lower_bound(
        _objects.begin(), _objects.end(), _dead.front()->_order,
        [](const std::unique_ptr<GameObject>& g, std::uint64_t order) { return g->_order < order; });
    std::size_t next = 0;
    for (auto in = out; in != _objects.end(); ++in) {
        if (next < _dead.size() && in->get() == _dead[next]) {
            ++next;
            continue;
        }
        if (out != in) *out = std::move(*in);
        ++out;
    }
    _objects.erase(out, _objects.end());
    _dead.clear();
}

void Scene::BeginLoad(std::string name, int buildIndex) {
    // Destroy leaves `_objects` unchanged, so it can be called inside this loop. The flush comes
    // before the rename, so destroy hooks still read the old scene's name and index.
    for (auto& go : _objects)
        if (!go->_destroyed && !go->_transform->parent() && !go->_persistent) Destroy(go.get());
    FlushDestroyed();
    _name = std::move(name);
    _buildIndex = buildIndex;
}

void Scene::Clear() {
    for (auto& go : _objects)
        if (!go->_destroyed && !go->_transform->parent()) Destroy(go.get());
    FlushDestroyed();
}

} // namespace engine
