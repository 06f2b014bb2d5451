#pragma once

namespace engine {
class Engine;
class Joystick;
} // namespace engine

namespace bench {

// The player's stick, steered a little further round a wide circle each frame.
struct WalkingPlayer {
    engine::Joystick* stick = nullptr;
    float angle = 0;
    explicit WalkingPlayer(engine::Engine& engine);
    void Step();
};

} // namespace bench
