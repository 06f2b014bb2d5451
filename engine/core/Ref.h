#pragma once
#include "engine/core/Lifetime.h"

#include <cstddef>
#include <type_traits>

namespace engine {

// A weak handle to a scene object or component: Get() is null once it has been destroyed.
// Never hold a raw pointer to a scene object across frames; hold a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T must offer Life() returning its Lifetime (GameObject, Component and their kin do).
    Ref(T* object) : _ptr(object) {
        if (object) _watch = object->Life().Watch();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _ptr(other.Get()) {
        if (_ptr) _watch = other.Watch();
    }

    T* Get() const { return _ptr && _watch.Alive() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Same object, dead or alive.
    bool Is(const T* p) const { return _ptr == p; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    const LifeWatch& Watch() const { return _watch; }
    void Reset() { *this = Ref(); }

private:
    T* _ptr = nullptr;
    LifeWatch _watch;
};

} // namespace engine
