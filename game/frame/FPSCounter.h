#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
} // namespace engine

namespace game {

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

} // namespace game
