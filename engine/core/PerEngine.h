#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace engine {

// One T per running engine, made on first use and destroyed with that engine: the engine's stage hook
// owns it, so nothing of it outlives the engine and the next engine starts clean. T is default
// constructible, names its stage in `static constexpr Engine::Stage kStage` and does its work in `Run()`.
template <class T>
class PerEngine {
public:
    // The current engine's T, made now if it has none; null when no engine runs.
    static T* Get() {
        Engine* engine = Engine::Current();
        if (!engine) return nullptr;
        if (T* found = Find(engine)) return found;
        auto object = std::make_shared<T>();
        T* raw = object.get();
        engine->AddStageHook(T::kStage, [object] { object->Run(); });
        Slots().push_back({engine, object, raw});
        return raw;
    }
    // The current engine's T when it has one.
    static T* Find() {
        Engine* engine = Engine::Current();
        return engine ? Find(engine) : nullptr;
    }

private:
    struct Slot {
        Engine* engine;
        std::weak_ptr<T> alive;
        T* object;
    };
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots;
        return slots;
    }
    static T* Find(Engine* engine) {
        auto& slots = Slots();
        for (std::size_t i = 0; i < slots.size();) {
            // A gone engine's slot is dropped before comparing, so a new engine at the same address
            // never finds the old one's T.
            if (slots[i].alive.expired()) {
                slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (slots[i].engine == engine) return slots[i].object;
            ++i;
        }
        return nullptr;
    }
};

} // namespace engine
