/*
 * Three small components driven by the frame's delta time: a text whose hue cycles, a frame rate
 * readout averaged over a ring of frame times, and a transform that turns steadily. Each leaves
 * its output alone while its target reference is null.
 */
#include "game/frame/UiBehaviours.h"

#include "engine/content/Content.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(TextColorAnimation);
ENGINE_REGISTER_COMPONENT(FPSCounter);
ENGINE_REGISTER_COMPONENT(Spin);

void TextColorAnimation::Awake() { _text = GetComponent<engine::Text>(); }

void TextColorAnimation::Update() {
    if (!_text || !_text->gameObject().activeInHierarchy()) return;
    float h, s, v;
    engine::Color::RGBToHSV(_text->color, h, s, v);
    h += engine::Time::deltaTime() * 0.25f;
    h -= std::floor(h);
    _text->color = engine::Color::HSVToRGB(h, s, v);
}

// Divides the number of entries by their total time: fifty frames of 0.02 seconds add up to 1
// second and give 50.
float FPSCounter::CalculateFPS() const {
    float sum = 0;
    for (float t : frameDeltaTimeArray) sum += t;
    // No time passed (a time scale of 0): nothing to measure.
    return sum > 0 ? static_cast<float>(frameDeltaTimeArray.size()) / sum : 0.0f;
}

void FPSCounter::Update() {
    frameDeltaTimeArray[static_cast<std::size_t>(lastFrameIndex)] = engine::Time::deltaTime();
    // Wraps from 49 back to 0, so each new frame time replaces the oldest one.
    lastFrameIndex = (lastFrameIndex + 1) % static_cast<int>(frameDeltaTimeArray.size());
    if (fpsText) fpsText->text = std::to_string(engine::Mathf::RoundToInt(CalculateFPS()));
}

void Spin::Update() {
    // A zero axis names no rotation.
    if (!target || axis.SqrMagnitude() == 0.0f) return;
    float angle = rotationSpeed * engine::Time::deltaTime();
    target->SetLocalRotation(target->localRotation() * engine::Quaternion::AngleAxis(angle, axis));
}

} // namespace game
