#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace game {

// Cycles a text's hue once every 4 seconds of game time.
class TextColorAnimation : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Text> _text;
};

// Frames per second over the last 50 frames.
class FPSCounter : public engine::Component {
public:
    void Update() override;
    float CalculateFPS() const;

    template <class F>
    static void DeclareFields(F& f) {
        f.Field("fpsText", &FPSCounter::fpsText);
    }

private:
    engine::Ref<engine::Text> fpsText;
    int lastFrameIndex = 0;
    std::array<float, 50> frameDeltaTimeArray{};
};

// Turns a transform about an axis of its own.
class Spin : public engine::Component {
public:
    void Update() override;

    template <class F>
    static void DeclareFields(F& f) {
        f.Field("target", &Spin::target).Optional("rotationSpeed", &Spin::rotationSpeed).Optional("axis", &Spin::axis);
    }

private:
    engine::Ref<engine::Transform> target;
    float rotationSpeed = 10;
    engine::Vector3 axis{1, 0, 0};
};

} // namespace game
