#pragma once
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

// Fits a rect to the device's safe area (the part of the screen no notch or rounded corner covers),
// once, when it is made.
class SafeArea {
public:
    explicit SafeArea(engine::RectTransform* rectTransform);
    void ApplySafeArea();

private:
    engine::Ref<engine::RectTransform> _rectTransform;
};

} // namespace game
