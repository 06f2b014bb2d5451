#include "engine/Engine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct FixedCounter : Component {
    int count = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++count;
        seenDelta = Time::deltaTime();
    }
};
} // namespace

TEST(EngineStepTest, FixedStepsFollowTheAccumulator) {
    struct Case {
        float dt;
        int frames;
        int expectedSteps;
    };
    // Start takes the first frame, so FixedUpdate counts from the second one on.
    const Case cases[] = {
        {0.02f, 11, 10},      // one step a frame
        {0.01f, 21, 10},      // one step every second frame
        {0.04f, 6, 10},       // two a frame
        {1.0f / 90, 91, 50},  // 1 s of 90 fps frames after the first
        {1.0f, 3, 33},        // capped at 1/3 s: 16 steps, then 17 with the remainder
    };
    for (const Case& c : cases) {
        Engine engine;
        auto* counter = engine.scene().CreateGameObject("c")->AddComponent<FixedCounter>();
        engine.Step(0); // Start
        for (int i = 1; i < c.frames; ++i) engine.Step(c.dt);
        EXPECT_EQ(counter->count, c.expectedSteps) << "dt " << c.dt;
        EXPECT_FLOAT_EQ(counter->seenDelta, Time::fixedDeltaTime());
    }
}

TEST(EngineStepTest, TimeScaleZeroFreezesScaledTime) {
    Engine engine;
    auto* counter = engine.scene().CreateGameObject("c")->AddComponent<FixedCounter>();
    engine.Step(0.02f);
    Time::SetTimeScale(0);
    float before = Time::time();
    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(Time::time(), before);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    Time::SetTimeScale(2);
    engine.Step(0.02f);
    EXPECT_EQ(counter->count, 2);
    Time::SetTimeScale(1);
}
