#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Lifetime.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// The frame passes a component takes part in: those whose hook its type overrides.
namespace passes {
constexpr std::uint8_t kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8;
constexpr std::uint8_t kEvery = kStart | kFixedUpdate | kUpdate | kLateUpdate;
} // namespace passes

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
    template <class T, class... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    // Calls OnEnable/OnDisable when the enabled-and-active state changed since it was last told.
    void RefreshEnabled();

    GameObject* _gameObject = nullptr;
    Lifetime _life;
    bool _enabled = true;
    bool _awoken = false;
    bool _notifiedEnabled = false;
    bool _started = false;
    bool _destroyed = false;
    // In the scene's pass lists (see Scene::RefreshPasses).
    bool _inPasses = false;
    // Made without MakeComponent, a component takes part in every pass: correct, only slower.
    std::uint8_t _passes = passes::kEvery;
    // Creation order in the scene, from 1.
    std::uint64_t _order = 0;
};

// Whether T leaves that hook as Component has it. A hook T overrides where it cannot be named from here
// (a private override) counts as overridden, which is always safe.
#define ENGINE_KEEPS_HOOK(T, Hook) (requires { { &T::Hook } -> std::same_as<void (Component::*)()>; })

// The passes of T, worked out once from the hooks it overrides.
template <class T>
constexpr std::uint8_t PassesOf() {
    std::uint8_t p = 0;
    if (!ENGINE_KEEPS_HOOK(T, Start)) p |= passes::kStart;
    if (!ENGINE_KEEPS_HOOK(T, FixedUpdate)) p |= passes::kFixedUpdate;
    if (!ENGINE_KEEPS_HOOK(T, Update)) p |= passes::kUpdate;
    if (!ENGINE_KEEPS_HOOK(T, LateUpdate)) p |= passes::kLateUpdate;
    return p;
}
#undef ENGINE_KEEPS_HOOK

// The one way to make a component: it learns which passes its type takes part in.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_passes = PassesOf<T>();
    return component;
}

} // namespace engine
