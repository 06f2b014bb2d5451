#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Frame times and durations are floats summed in double: a microsecond absorbs their rounding (steps of
// 1/90 s, delays of 0.2 s) without ending anything a frame early.
constexpr double kTimeSlack = 1e-6;
} // namespace

Scheduler::~Scheduler() { Clear(); }

Scheduler*& Scheduler::CurrentSlot() {
    static Scheduler* current = nullptr;
    return current;
}

Scheduler& Scheduler::Current() { return *CurrentSlot(); }

TimerId Scheduler::Push(Entry&& e) {
    e.id = ++_nextId;
    e.startFrame = _frame;
    _entries.push_back(std::move(e));
    return _entries.back().id;
}

TimerId Scheduler::Wait(float seconds, LifeWatch owner, std::function<void()> done) {
    Entry e;
    e.kind = Kind::Wait;
    e.seconds = seconds;
    e.owner = std::move(owner);
    e.done = std::move(done);
    return Push(std::move(e));
}

TimerId Scheduler::Start(Routine routine, LifeWatch owner) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    h.resume();
    if (h.done()) {
        h.destroy();
        return 0;
    }
    Entry e;
    e.kind = Kind::Routine;
    e.routine = h;
    e.owner = std::move(owner);
    return Push(std::move(e));
}

TimerId Scheduler::StartTween(TweenSpec spec) {
    Entry e;
    e.kind = Kind::Tween;
    e.owner = spec.owner;
    e.tween = std::move(spec);
    e.tween.channels = std::clamp(e.tween.channels, 1, 4);
    return Push(std::move(e));
}

Scheduler::Entry* Scheduler::FindEntry(TimerId id) {
    // Entries stay in id order, so a binary search finds one.
    auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                               [](const Entry& e, TimerId v) { return e.id < v; });
    return it != _entries.end() && it->id == id && !it->finished ? &*it : nullptr;
}

const Scheduler::Entry* Scheduler::FindEntry(TimerId id) const {
    return const_cast<Scheduler*>(this)->FindEntry(id);
}

void Scheduler::Release(Entry& e) {
    if (e.routine) {
        e.routine.destroy();
        e.routine = {};
    }
    e.done = nullptr;
    e.tween.write = nullptr;
    e.tween.onComplete = nullptr;
}

void Scheduler::Cancel(TimerId id) {
    Entry* e = FindEntry(id);
    if (!e) return;
    e->finished = true;
    // A routine cancelling itself is still running: its frame goes when the step ends.
    if (!_stepping) {
        Release(*e);
        std::erase_if(_entries, [](const Entry& x) { return x.finished; });
    } else if (e->kind != Kind::Routine) {
        Release(*e);
    }
}

bool Scheduler::IsRunning(TimerId id) const { return FindEntry(id) != nullptr; }

std::size_t Scheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) {
        return !e.finished && e.owner.Alive();
    }));
}

void Scheduler::WriteTween(const TweenSpec& t, double elapsed, bool& ended) {
    ended = false;
    if (elapsed + kTimeSlack < t.delay) return;
    double local = std::max(0.0, elapsed - t.delay);
    int loops = t.loops == 0 ? 1 : t.loops;
    float value[4];
    auto mix = [&](int k, float eased, bool reverse) {
        for (int c = 0; c < t.channels; ++c) {
            float a = t.from[c], b = t.to[c];
            float span = b - a;
            if (t.loopMode == LoopMode::Incremental) a += span * static_cast<float>(k);
            value[c] = reverse ? b + (a - b) * eased : a + span * eased;
        }
    };
    auto finalValue = [&]() {
        int last = loops - 1;
        bool odd = (last % 2) == 1;
        switch (t.loopMode) {
        case LoopMode::Restart: mix(0, 1.0f, false); break;
        case LoopMode::Yoyo:
        case LoopMode::Flip: mix(0, odd ? 0.0f : 1.0f, false); break;
        case LoopMode::Incremental: mix(last, 1.0f, false); break;
        }
    };
    if (t.duration <= 0) {
        finalValue();
        ended = loops > 0;
        if (!ended) mix(0, 1.0f, false);
    } else {
        double d = t.duration;
        if (loops > 0 && local + kTimeSlack >= d * loops) {
            finalValue();
            ended = true;
        } else {
            // A loop's end belongs to that loop, so every loop shows its last value.
            double kd = local <= 0 ? 0.0 : std::max(0.0, std::ceil(local / d - kTimeSlack) - 1.0);
            int k = static_cast<int>(kd);
            float frac = static_cast<float>(std::clamp((local - kd * d) / d, 0.0, 1.0));
            bool odd = (k % 2) == 1;
            switch (t.loopMode) {
            case LoopMode::Restart: mix(0, Easing::Evaluate(t.ease, frac), false); break;
            case LoopMode::Yoyo: mix(0, Easing::Evaluate(t.ease, odd ? 1.0f - frac : frac), false); break;
            case LoopMode::Flip:
                if (odd) mix(0, Easing::Evaluate(t.ease, frac), true);
                else mix(0, Easing::Evaluate(t.ease, frac), false);
                break;
            case LoopMode::Incremental: mix(k, Easing::Evaluate(t.ease, frac), false); break;
            }
        }
    }
    if (t.write) t.write(value);
}

bool Scheduler::Advance(std::size_t index, float dt) {
    Entry& e = _entries[index];
    if (e.finished) return true;
    if (!e.owner.Alive()) return true;
    if (e.startFrame == _frame) return false;
    e.elapsed += dt;
    switch (e.kind) {
    case Kind::Wait: {
        if (e.elapsed + kTimeSlack < e.seconds) return false;
        auto done = std::move(e.done);
        e.finished = true;
        if (done) done();
        return true;
    }
    case Kind::Routine: {
        auto& p = e.routine.promise();
        if (!p.waitFrame && e.elapsed + kTimeSlack < p.waitSeconds) return false;
        Routine::Handle h = e.routine;
        h.resume();
        Entry& again = _entries[index];
        if (h.done() || again.finished) return true;
        again.elapsed = 0;
        return false;
    }
    case Kind::Tween: {
        bool ended = false;
        WriteTween(e.tween, e.elapsed, ended);
        if (!ended) return false;
        Entry& again = _entries[index];
        if (again.finished) return true;
        auto complete = std::move(again.tween.onComplete);
        again.finished = true;
        if (complete && again.owner.Alive()) complete();
        return true;
    }
    }
    return true;
}

void Scheduler::Step(float scaledDelta) {
    if (_entries.empty()) return;
    _stepping = true;
    std::size_t n = _entries.size();
    bool anyEnded = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (Advance(i, scaledDelta)) {
            _entries[i].finished = true;
            anyEnded = true;
        }
    }
    _stepping = false;
    if (anyEnded) {
        for (auto& e : _entries)
            if (e.finished) Release(e);
        std::erase_if(_entries, [](const Entry& x) { return x.finished; });
    }
}

void Scheduler::Clear() {
    for (auto& e : _entries) Release(e);
    _entries.clear();
}

} // namespace engine
