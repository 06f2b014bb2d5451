#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/time/Routine.h"
#include "engine/tween/Easing.h"

namespace engine {

using TimerId = std::uint64_t;

enum class LoopMode { Restart, Yoyo, Flip, Incremental };

// What a tween needs, whatever the type it animates (up to four float channels).
struct TweenSpec {
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    int channels = 1;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    // Below 0 loops for ever; 0 counts as 1.
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    std::function<void(const float*)> write;
    std::function<void()> onComplete;
    LifeWatch owner;
};

// Game-time waits, routines and tweens on one timeline, advanced in start order by scaled time.
// Anything started during frame N first advances in frame N+1; it ends on the first step where
// its elapsed time reaches its duration. Owner-bound entries vanish quietly once the owner is gone.
class Scheduler {
public:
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
    TimerId StartTween(TweenSpec spec);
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

    enum class Kind : std::uint8_t { Wait, Routine, Tween };
    struct Entry {
        TimerId id = 0;
        // The frame it was started in: it first advances in the frame after.
        long long startFrame = 0;
        Kind kind = Kind::Wait;
        bool finished = false;
        double elapsed = 0;
        LifeWatch owner;
        std::function<void()> done;
        Routine::Handle routine;
        TweenSpec tween;
        float seconds = 0;
    };

    Entry* FindEntry(TimerId id);
    const Entry* FindEntry(TimerId id) const;
    TimerId Push(Entry&& e);
    // Advances one entry; true when it has ended.
    bool Advance(std::size_t index, float dt);
    static void WriteTween(const TweenSpec& t, double elapsed, bool& ended);
    static void Release(Entry& e);

    std::vector<Entry> _entries;
    TimerId _nextId = 0;
    bool _stepping = false;
    long long _frame = 0;
};

} // namespace engine
