#pragma once
#include <functional>

#include "engine/core/Lifetime.h"

namespace engine {

// How outside services hand results back: the callback runs on the main thread on a later frame
// (the next scheduler step, whatever the time scale), never inside the call that posted it.
class MainThreadDispatcher {
public:
    static void Post(std::function<void()> callback, LifeWatch owner = {});
    // After `seconds` of real time, for services whose delays do not stop with the game's time scale.
    static void PostAfter(float seconds, std::function<void()> callback, LifeWatch owner = {});
};

} // namespace engine
