#include "engine/services/MainThreadDispatcher.h"

#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Polls once a frame against unscaled time, so a paused game still hears from its services.
Routine WaitUnscaled(double due, std::function<void()> callback) {
    do {
        co_await NextFrame{};
    } while (static_cast<double>(Time::unscaledTime()) + 1e-6 < due);
    if (callback) callback();
}

} // namespace

void MainThreadDispatcher::Post(std::function<void()> callback, LifeWatch owner) {
    // A zero wait fires on the next step even at time scale 0.
    Scheduler::Current().Wait(0.0f, std::move(owner), std::move(callback));
}

void MainThreadDispatcher::PostAfter(float seconds, std::function<void()> callback, LifeWatch owner) {
    double due = static_cast<double>(Time::unscaledTime()) + (seconds > 0 ? seconds : 0.0f);
    Scheduler::Current().Start(WaitUnscaled(due, std::move(callback)), std::move(owner));
}

} // namespace engine
