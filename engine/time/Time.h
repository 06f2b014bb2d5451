#pragma once

namespace engine {

// The time of one frame as the engine hands it to the scheduler and to its stage hooks, which take it
// from here rather than reading the clock below back.
struct FrameTime {
    // Scaled; inside a fixed step, the fixed step.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    long long frameCount = 0;
};

// Frame timing as the game reads it. Inside a fixed step deltaTime() is the fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Scaled time since the start.
    static float time();
    static float unscaledTime();
    static float timeScale();
    // Negative values are treated as 0; 0 freezes scaled time.
    static void SetTimeScale(float scale);
    static long long frameCount();

private:
    friend class Engine;
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        double time = 0, unscaledTime = 0;
        float timeScale = 1;
        long long frameCount = 0;
        bool inFixedStep = false;
    };
    static State& S();
};

} // namespace engine
