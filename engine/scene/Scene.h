#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PassList.h"
#include "engine/scene/Template.h"

namespace engine {

// All live objects: the loaded scene's and those kept across scene loads.
class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }

    // A new empty object, awake at once when active.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A new object whose hooks wait for Wake (content building).
    GameObject* CreateUnawake(std::string name, Transform* parent = nullptr, bool active = true);
    // Sets the active flag of an object not yet woken, without hooks.
    void SetActiveUnawake(GameObject& object, bool active);
    // Runs Awake and OnEnable over a built tree, pre-order, component by component.
    void Wake(GameObject& root);

    // Under a parent the template's local placement is kept; without one it lands at its own position.
    GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const Template& original, Transform* parent = nullptr) {
        GameObject* go = Instantiate(original, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Marks at once (handles go null, hooks stop); frees at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    std::vector<GameObject*> RootObjects() const;
    // The same walk without building a list (per-frame readers such as the window).
    template <class F>
    void ForEachRootObject(F&& visit) const {
        for (auto& go : _objects)
            if (!go->_destroyed && !go->_transform->parent()) visit(*go);
    }
    // First active object with that name, in creation order.
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : _objects) {
            if (go->_destroyed || (!includeInactive && !go->_activeInHierarchy)) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : _objects) {
            if (go->_destroyed || (!includeInactive && !go->_activeInHierarchy)) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    std::size_t ObjectCount() const { return _objects.size(); }

    // Hands over the followed transforms that moved since the last call, each once (see Transform::Follow),
    // in `outMoved`, whose earlier content goes; an entry is null where its transform stopped being
    // followed meanwhile.
    void TakeMoved(std::vector<Transform*>& outMoved);

    // The frame's passes, in creation order. Each visits only the components that take part in it: active,
    // enabled, started (Start: not yet), and overriding its hook. Components added during a pass wait for
    // the next one; one disabled or destroyed during a pass gets no further hook.
    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Frees what was destroyed during the frame.
    void FlushDestroyed();
    // Destroys everything not kept across loads, at once, and names the scene that follows.
    void BeginLoad(std::string name, int buildIndex);
    // Destroys every object, kept or not (end of the program).
    void Clear();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component* component);
    void MarkDestroyed(GameObject& object);
    void MarkDescendants(GameObject& object);
    void CallDestroyHooks(GameObject& object);
    // Frees the objects marked destroyed since the last call, keeping the others in creation order.
    void RemoveDead();
    // OnDisable when it was enabled, then OnDestroy when it was awake; each once.
    static void SendDestroyHooks(Component& component);
    // Brings the component's membership of the pass lists in line with its state; every change of
    // enabled, activation, destruction or start goes through here.
    void RefreshPasses(Component& component);
    void JoinStartedPasses(Component& component);
    void AddMoved(Transform& transform);
    void DropMoved(Transform& transform);
    template <class F>
    void ForEachLive(F&& f);

    std::string _name;
    int _buildIndex = -1;
    std::vector<std::unique_ptr<GameObject>> _objects;
    // The creation order of the newest component.
    std::uint64_t _lastOrder = 0;
    std::vector<GameObject*> _destroyQueue;
    // Every object marked destroyed and not freed yet, so that freeing a few walks no other object.
    std::vector<GameObject*> _dead;
    std::vector<Component*> _componentDestroyQueue;
    // Active, enabled components waiting for Start; then those of each pass.
    PassList _starting;
    PassList _fixedUpdating;
    PassList _updating;
    PassList _lateUpdating;
    // Followed transforms moved since the collision world last took them.
    std::vector<Transform*> _moved;
};

} // namespace engine
