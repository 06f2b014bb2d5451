/*
 * Steps an engine by fixed amounts and checks when waits, routines, timed entries and dispatched
 * callbacks run. Entries advance once per frame, and those due on the same frame complete in the
 * order they were started. An entry leaves the scheduler when it finishes, is cancelled or loses
 * its owner. The step sizes are powers of two, so elapsed times are exact and frame counts can be
 * predicted.
 */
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
    // Bound to the engine declared above it, so the two must stay in this order.
    Scheduler& scheduler = engine.scheduler();
    // Frames of `dt` until `done` is true; -1 if it never is within `limit`.
    template <class F>
    int FramesUntil(float dt, F done, int limit = 1000) {
        // Counts from 1, so the result includes the frame on which done turned true.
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
        // That is 4 frames at 0.25 and 64 at 1/64: the wait fires on the frame that reaches 1 s,
        // not on the one after.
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
    // All three fall due on this step, so only the start order can separate them.
    engine.Step(0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

namespace {
// The vector is held by reference across suspensions, so it must outlive the routine. The marks
// are the start time, one per second, then -1 a frame after the last.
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
    // Three waits of 1 s take 12 frames of 0.25, and NextFrame adds the thirteenth.
    EXPECT_EQ(FramesUntil(0.25f, [&] { return marks.size() == 5; }), 13);
    EXPECT_EQ(marks, (std::vector<float>{0, 1, 2, 3, -1}));
    EXPECT_FALSE(scheduler.IsRunning(id));

    auto owner = std::make_unique<Lifetime>();
    marks.clear();
    scheduler.Start(CountSeconds(marks), owner->Watch());
    engine.Step(1.0f / 4);
    owner.reset(); // the routine's frame is dropped without resuming
    for (int i = 0; i < 20; ++i) engine.Step(0.25f);
    // Only the mark written inside Start remains: 20 frames cover 5 s, enough for the others had
    // the routine lived.
    EXPECT_EQ(marks.size(), 1u);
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
    // The scale is set through a static call, so it is put back for whatever runs next.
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
    // The frame that started the wait does not count: the second step brings it to 0.25 s and the
    // third to 0.5.
    EXPECT_FALSE(fired);
    engine.Step(0.25f);
    EXPECT_TRUE(fired);
}

namespace {
// A timed entry that notes what it is told and ends once its elapsed time reaches `length`.
struct Probe final : TimedEntry {
    std::vector<double>* seen;
    int* completions;
    double length;
    std::function<void()> duringAdvance;
    Probe(std::vector<double>* s, int* c, double l) : seen(s), completions(c), length(l) {}
    bool Advance(double elapsed) override {
        seen->push_back(elapsed);
        if (duringAdvance) duringAdvance();
        // The slack lets a total that rounding left just below the length count as reached.
        // Returning true ends the entry and leads to Complete, unless it was cancelled during the
        // call.
        return elapsed + Scheduler::kTimeSlack >= length;
    }
    void Complete() override { ++*completions; }
};
} // namespace

TEST_F(SchedulerTest, TimedEntriesAreToldTheirElapsedTimeAndCompleteOnce) {
    std::vector<double> seen;
    int completions = 0;
    TimerId id = scheduler.Start(std::make_unique<Probe>(&seen, &completions, 0.75));
    EXPECT_TRUE(scheduler.IsRunning(id));
    for (int i = 0; i < 5; ++i) engine.Step(0.25f);
    EXPECT_EQ(seen, (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(scheduler.IsRunning(id));

    // Cancelled from inside its own advance (a setter that kills its tween): no completion, and nothing
    // freed while it runs.
    seen.clear();
    // Its length is one step, so Advance returns true in the very call that cancels it. The
    // cancellation must win: completions stays at the 1 from the first part.
    auto probe = std::make_unique<Probe>(&seen, &completions, 0.25);
    Probe* raw = probe.get();
    id = scheduler.Start(std::move(probe));
    // Set after Start because the id is known only then; no frame has run yet, so the probe behind
    // raw is still alive.
    raw->duringAdvance = [&] { scheduler.Cancel(id); };
    auto owner = std::make_unique<Lifetime>();
    scheduler.Start(std::make_unique<Probe>(&seen, &completions, 0.25), owner->Watch());
    owner.reset();
    for (int i = 0; i < 3; ++i) engine.Step(0.25f);
    EXPECT_EQ(seen, (std::vector<double>{0.25})) << "the ownerless one is never advanced";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scheduler.Count(), 0u);
}
