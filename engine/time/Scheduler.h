#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/time/Routine.h"

namespace engine {

using TimerId = std::uint64_t;

// Something that lives on the scheduler's timeline besides waits and routines (a tween, say): each step
// tells it the time since it first advanced, and it answers whether it has ended.
class TimedEntry {
public:
    virtual ~TimedEntry() = default;
    // True once it has ended.
    virtual bool Advance(double elapsed) = 0;
    // Runs once, in the step in which it ended, while its owner lives.
    virtual void Complete() {}
};

// Game-time waits, routines and timed entries on one timeline, advanced in start order by scaled time.
// Anything started during frame N first advances in frame N+1; it ends on the first step where
// its elapsed time reaches its duration. Owner-bound entries vanish quietly once the owner is gone.
class Scheduler {
public:
    // Frame times and durations are floats summed in double: a microsecond absorbs their rounding (steps
    // of 1/90 s, delays of 0.2 s) without ending anything a frame early.
    static constexpr double kTimeSlack = 1e-6;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the running engine.
    static Scheduler& Current();

    TimerId Wait(float seconds, LifeWatch owner, std::function<void()> done);
    TimerId Wait(float seconds, std::function<void()> done) { return Wait(seconds, LifeWatch{}, std::move(done)); }
    // Returns 0 when the routine finished without waiting.
    TimerId Start(Routine routine, LifeWatch owner = {});
    TimerId Start(std::unique_ptr<TimedEntry> entry, LifeWatch owner = {});
    // Stops without running the completion.
    void Cancel(TimerId id);
    bool IsRunning(TimerId id) const;
    std::size_t Count() const;

    // The engine says which frame runs before anything in it can start an entry, and then advances
    // the entries by that frame's scaled time.
    void BeginFrame(long long frameCount) { _frame = frameCount; }
    void Step(float scaledDelta);
    void Clear();

private:
    friend class Engine;
    // The running engine's scheduler; the engine sets it.
    static Scheduler*& CurrentSlot();

    enum class Kind : std::uint8_t { Wait, Routine, Timed };
    struct Entry {
        TimerId id = 0;
        // The frame it was started in: it first advances in the frame after.
        long long startFrame = 0;
        Kind kind = Kind::Wait;
        bool finished = false;
        double elapsed = 0;
        float seconds = 0;
        LifeWatch owner;
        std::function<void()> done;
        Routine::Handle routine;
        std::unique_ptr<TimedEntry> timed;
    };

    Entry* FindEntry(TimerId id);
    const Entry* FindEntry(TimerId id) const;
    TimerId Push(Entry&& e);
    // Advances one entry; true when it has ended.
    bool Advance(std::size_t index, float dt);
    static void Release(Entry& e);

    std::vector<Entry> _entries;
    TimerId _nextId = 0;
    bool _stepping = false;
    long long _frame = 0;
};

} // namespace engine
