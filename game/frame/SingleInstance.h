#pragma once
#include "engine/core/Ref.h"

namespace game {

// The one live object of a kind that others find by its class (the services objects: `AdInit::Singleton`,
// `Ads::Singleton`, `Review::Instance`). The slot is a weak handle, so it reads null once its object is
// destroyed, in whatever scene or engine, and nothing has to clear it.
template <class T>
class SingleInstance {
public:
    // The live instance, or null.
    static T* Get() { return Slot().Get(); }
    // The newest object becomes the instance, in place of any earlier one.
    static void Take(T* object) { Slot() = engine::Ref<T>(object); }
    // Only when no instance is live: the first one stays and a later one is refused (false).
    static bool TakeIfFree(T* object) {
        if (Get()) return false;
        Take(object);
        return true;
    }

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> slot;
        return slot;
    }
};

} // namespace game
