#include "engine/Engine.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {
class SchedulerTest : public ::testing::Test {
protected:
    Engine engine;
    Scheduler& scheduler = engine.scheduler();
    // Frames of `dt` until `done` is true; -1 if it never is within `limit`.
    template <class F>
    int FramesUntil(float dt, F done, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            engine.Step(dt);
            if (done()) return i;
        }
        return -1;
    }
};
} // namespace

TEST_F(SchedulerTest, AWaitEndsOnTheFirstStepWhereItsTimeIsReached) {
    for (float dt : {0.25f, 1.0f / 64}) {
        bool fired = false;
        scheduler.Wait(1.0f, [&] { fired = true; });
        EXPECT_EQ(FramesUntil(dt, [&] { return fired; }), static_cast<int>(1.0f / dt)) << dt;
    }
}

TEST_F(SchedulerTest, CancelledAndOwnerlessWaitsNeverFire) {
    int fired = 0;
    TimerId id = scheduler.Wait(0.25f, [&] { ++fired; });
    auto owner = std::make_unique<Lifetime>();
    scheduler.Wait(0.25f, owner->Watch(), [&] { ++fired; });
    scheduler.Cancel(id);
    owner.reset();
    for (int i = 0; i < 4; ++i) engine.Step(0.25f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(SchedulerTest, WaitsAndTweensCompleteInStartOrder) {
    std::vector<int> order;
    Tween::Float(0, 1, 0.5f, [](float) {}, {.onComplete = [&] { order.push_back(1); }});
    scheduler.Wait(0.5f, [&] { order.push_back(2); });
    Tween::Float(0, 1, 0.5f, [](float) {}, {.onComplete = [&] { order.push_back(3); }});
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

namespace {
Routine CountSeconds(std::vector<float>& marks) {
    marks.push_back(Time::time());
    for (int i = 0; i < 3; ++i) {
        co_await WaitForSeconds{1.0f};
        marks.push_back(Time::time());
    }
    co_await NextFrame{};
    marks.push_back(-1);
}
} // namespace

TEST_F(SchedulerTest, RoutinesRunAtOnceUpToTheirFirstWait) {
    std::vector<float> marks;
    TimerId id = scheduler.Start(CountSeconds(marks));
    EXPECT_EQ(marks, (std::vector<float>{0}));
    EXPECT_EQ(FramesUntil(0.25f, [&] { return marks.size() == 5; }), 13);
    EXPECT_EQ(marks, (std::vector<float>{0, 1, 2, 3, -1}));
    EXPECT_FALSE(scheduler.IsRunning(id));

    auto owner = std::make_unique<Lifetime>();
    marks.clear();
    scheduler.Start(CountSeconds(marks), owner->Watch());
    engine.Step(1.0f / 4);
    owner.reset(); // the routine's frame is dropped without resuming
    for (int i = 0; i < 20; ++i) engine.Step(0.25f);
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(SchedulerTest, TweensWriteAfterTheirDelayAndCarryTheRest) {
    std::vector<float> values;
    Tween::Float(0, 1, 1.0f, [&](float v) { values.push_back(v); }, {.delay = 0.5f});
    for (int i = 0; i < 6; ++i) engine.Step(0.25f);
    // 0.25: nothing (delay); 0.5: 0; 0.75: 0.25; 1.0: 0.5; 1.25: 0.75; 1.5: 1 (done)
    EXPECT_EQ(values, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(SchedulerTest, LoopModesShapeEachLoop) {
    struct Case {
        LoopMode mode;
        std::vector<float> expected; // every 0.25 s of two 0.5 s loops from 0 to 1, InQuad
    };
    const Case cases[] = {
        {LoopMode::Restart, {0.25f, 1, 0.25f, 1}},
        {LoopMode::Yoyo, {0.25f, 1, 0.25f, 0}},
        {LoopMode::Flip, {0.25f, 1, 0.75f, 0}},
        {LoopMode::Incremental, {0.25f, 1, 1.25f, 2}},
    };
    for (const Case& c : cases) {
        std::vector<float> values;
        Tween::Float(0, 1, 0.5f, [&](float v) { values.push_back(v); },
                     {.ease = Ease::InQuad, .loops = 2, .loopMode = c.mode});
        for (int i = 0; i < 5; ++i) engine.Step(0.25f);
        EXPECT_EQ(values, c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(SchedulerTest, EndingCancellingAndDeadOwners) {
    int completions = 0;
    int value = -1;
    // Zero duration: the end value on the next step.
    Tween::Int(3, 7, 0.0f, [&](int v) { value = v; }, {.onComplete = [&] { ++completions; }});
    EXPECT_EQ(value, -1);
    engine.Step(1.0f / 64);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(completions, 1);

    // Int tweens round halves to even: 0 -> 5 at 0.5 is 2.5 -> 2.
    Tween::Int(0, 5, 1.0f, [&](int v) { value = v; });
    engine.Step(0.5f);
    EXPECT_EQ(value, 2);

    TweenHandle h = Tween::Float(0, 1, 1.0f, [](float) {}, {.onComplete = [&] { ++completions; }});
    Tween::Kill(h);
    auto owner = std::make_unique<Lifetime>();
    int writes = 0;
    Tween::Float(0, 1, 1.0f, [&](float) { ++writes; }, {.onComplete = [&] { ++completions; }, .owner = owner->Watch()});
    owner.reset();
    for (int i = 0; i < 8; ++i) engine.Step(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(writes, 0);
}

TEST_F(SchedulerTest, DispatchedResultsArriveOnALaterFrameEvenWhenPaused) {
    int posted = 0, delayed = 0;
    Time::SetTimeScale(0);
    MainThreadDispatcher::Post([&] { ++posted; });
    MainThreadDispatcher::PostAfter(0.5f, [&] { ++delayed; });
    EXPECT_EQ(posted, 0) << "never inside the call";
    engine.Step(0.25f);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(delayed, 0);
    engine.Step(0.25f);
    EXPECT_EQ(delayed, 1) << "real time counts, not the paused game time";
    Time::SetTimeScale(1);
}

TEST_F(SchedulerTest, AWaitStartedDuringAFrameFirstAdvancesInTheNext) {
    struct Starter : Component {
        bool* fired = nullptr;
        bool started = false;
        void Update() override {
            if (started) return;
            started = true;
            Scheduler::Current().Wait(0.5f, [f = fired] { *f = true; });
        }
    };
    bool fired = false;
    engine.scene().CreateGameObject("s")->AddComponent<Starter>()->fired = &fired;
    engine.Step(0.25f); // starts the wait in its Update
    engine.Step(0.25f);
    EXPECT_FALSE(fired);
    engine.Step(0.25f);
    EXPECT_TRUE(fired);
}
