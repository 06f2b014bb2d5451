#pragma once
#include <string>

#include "engine/core/Lifetime.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// Base of everything attached to a GameObject. Hooks are called by the engine in its frame order.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }

    const Lifetime& Life() const { return _life; }

    template <class T>
    T* GetComponent() const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    // Named events fired by an animator on the same object (footsteps and the like).
    virtual void OnAnimationEvent(const std::string& name) {}

private:
    friend class GameObject;
    friend class Scene;

    // Calls OnEnable/OnDisable when the enabled-and-active state changed since it was last told.
    void RefreshEnabled();

    GameObject* _gameObject = nullptr;
    Lifetime _life;
    bool _enabled = true;
    bool _awoken = false;
    bool _notifiedEnabled = false;
    bool _started = false;
    bool _destroyed = false;
};

} // namespace engine
