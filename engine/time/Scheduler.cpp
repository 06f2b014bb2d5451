/*
 * Runs waits, coroutines and timed entries from one vector, in the order they were added. Step
 * passes the frame's delta to Advance for each entry and removes the ended ones after the loop.
 * Callbacks may add or cancel entries during a step, so nothing is erased while _stepping is set,
 * and references into the vector are taken again after outside code has run.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() { Clear(); }

Scheduler*& Scheduler::CurrentSlot() {
    static Scheduler* current = nullptr;
    return current;
}

// A scheduler must already be in the slot, as the pointer is dereferenced unchecked.
Scheduler& Scheduler::Current() { return *CurrentSlot(); }

// Ids only grow and entries are appended, which keeps the vector sorted for FindEntry. The first
// id is 1, so 0 can mean that nothing was scheduled.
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
    // Runs the routine up to its first wait before it has an entry. One that finishes here never
    // gets an id, and 0 is returned.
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

TimerId Scheduler::Start(std::unique_ptr<TimedEntry> timed, LifeWatch owner) {
    if (!timed) return 0;
    Entry e;
    e.kind = Kind::Timed;
    e.timed = std::move(timed);
    e.owner = std::move(owner);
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
    e.timed.reset();
}

void Scheduler::Cancel(TimerId id) {
    Entry* e = FindEntry(id);
    if (!e) return;
    e->finished = true;
    // A routine or timed entry cancelling itself is still running: it goes when the step ends.
    if (!_stepping) {
        Release(*e);
        std::erase_if(_entries, [](const Entry& x) { return x.finished; });
    } else if (e->kind == Kind::Wait) {
        // A wait can be released mid-step because Advance moves its callback out before calling
        // it.
        Release(*e);
    }
}

bool Scheduler::IsRunning(TimerId id) const { return FindEntry(id) != nullptr; }

std::size_t Scheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) {
        return !e.finished && e.owner.Alive();
    }));
}

// Returns true when the entry has ended and can be removed. A dead owner ends it without its
// callback being run.
bool Scheduler::Advance(std::size_t index, float dt) {
    Entry& e = _entries[index];
    if (e.finished) return true;
    if (!e.owner.Alive()) return true;
    // An entry gets no time while the frame it was added in is still current.
    if (e.startFrame == _frame) return false;
    e.elapsed += dt;
    switch (e.kind) {
    case Kind::Wait: {
        if (e.elapsed + kTimeSlack < e.seconds) return false;
        // The callback may add entries and reallocate the vector, leaving e dangling. Moving it
        // out and setting finished first means e is not needed afterwards, and the entry no longer
        // counts as running inside its own callback.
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
        // Each wait starts from zero: if a 1 s wait resumes at 1.2 s, the extra 0.2 s is not
        // carried into the next.
        again.elapsed = 0;
        return false;
    }
    case Kind::Timed: {
        // The object lives on the heap, so this pointer stays valid if its Advance call makes the
        // vector reallocate.
        TimedEntry* timed = e.timed.get();
        if (!timed->Advance(e.elapsed)) return false;
        Entry& again = _entries[index];
        if (again.finished) return true;
        again.finished = true;
        // Checked again because the call to Advance above may have ended the owner.
        if (again.owner.Alive()) timed->Complete();
        return true;
    }
    }
    return true;
}

void Scheduler::Step(float scaledDelta) {
    if (_entries.empty()) return;
    _stepping = true;
    // Fixed before the loop, so entries added by callbacks wait for a later step.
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

// Destroys suspended routines and drops pending callbacks without running them.
void Scheduler::Clear() {
    for (auto& e : _entries) Release(e);
    _entries.clear();
}

} // namespace engine
