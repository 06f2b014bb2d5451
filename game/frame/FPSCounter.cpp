/*
 * Keeps the latest frame times in a ring buffer and shows their count divided by their sum, so one
 * slow frame shifts the figure only partly.
 */
#include "game/frame/FPSCounter.h"

#include "engine/content/Content.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(FPSCounter);

float FPSCounter::CalculateFPS() const {
    float sum = 0;
    for (float t : frameDeltaTimeArray) sum += t;
    // No time passed (a time scale of 0): nothing to measure.
    return sum > 0 ? static_cast<float>(frameDeltaTimeArray.size()) / sum : 0.0f;
}

void FPSCounter::Update() {
    frameDeltaTimeArray[static_cast<std::size_t>(lastFrameIndex)] = engine::Time::deltaTime();
    // Wraps to 0 after slot 49, so the next write replaces the oldest time.
    lastFrameIndex = (lastFrameIndex + 1) % static_cast<int>(frameDeltaTimeArray.size());
    if (fpsText) fpsText->text = std::to_string(engine::Mathf::RoundToInt(CalculateFPS()));
}

} // namespace game
