/*
 * Answers the game's clock queries from one shared State record and guards the two values the game
 * may set, so neither can become negative or non-finite through these setters.
 */
#include "engine/time/Time.h"

#include <cmath>

namespace engine {

Time::State& Time::S() {
    static State state;
    return state;
}

float Time::deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // A rejected value leaves the old step in place.
    if (seconds > 0 && std::isfinite(seconds)) S().fixedDeltaTime = seconds;
}
float Time::time() { return static_cast<float>(S().time); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = (scale > 0 && std::isfinite(scale)) ? scale : 0.0f; }
long long Time::frameCount() { return S().frameCount; }

} // namespace engine
