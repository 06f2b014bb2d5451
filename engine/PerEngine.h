#pragma once
#include <memory>

#include "engine/Engine.h"

namespace engine {

// One T per running engine: a system that lives outside the scene's components (navigation, cameras,
// animators, the UI event system, the collision world). T derives from PerEngine<T>, names its stage in
// `static constexpr Engine::Stage kStage` and does its frame's work in `Run(const FrameTime&)`.
//
// The engine owns the T: made on first Get, destroyed with the engine after its scene is cleared, so
// nothing of it outlives the engine and the next engine starts clean. T's constructor may be private
// when T befriends PerEngine<T>.
template <class T>
class PerEngine {
public:
    // The running engine's T, made now if it has none; null when no engine runs.
    static T* Get() {
        Engine* engine = Engine::Current();
        if (!engine) return nullptr;
        if (void* found = engine->FindSystem(Slot())) return static_cast<T*>(found);
        std::unique_ptr<T> made(new T());
        T* system = made.get();
        engine->AdoptSystem(Slot(), std::shared_ptr<void>(std::move(made)));
        engine->AddStageHook(T::kStage, [system](const FrameTime& frame) { system->Run(frame); });
        return system;
    }
    // The running engine's T when it has one.
    static T* Find() {
        Engine* engine = Engine::Current();
        return engine ? static_cast<T*>(engine->FindSystem(Slot())) : nullptr;
    }

protected:
    PerEngine() = default;
    ~PerEngine() = default;

private:
    static std::size_t Slot() {
        static const std::size_t slot = Engine::NewSystemSlot();
        return slot;
    }
};

} // namespace engine
