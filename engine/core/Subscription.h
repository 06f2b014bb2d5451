#pragma once
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

// Identifies one subscription of one event, for Event::Unsubscribe.
using SubscriptionId = unsigned long long;

// One handler on one event, taken off when the Subscription goes or is released (Event::Connect makes
// it). It holds a watch of its event, not a claim on it: when the event goes first, releasing does nothing,
// so a listener that lets go of a target never reaches into a freed one. Move-only; moving hands the
// handler over.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { Take(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Release(); }

    // Takes the handler off now; nothing when it is off already or its event is gone.
    void Release() {
        if (_release && _eventLife.Alive()) _release(_event, _id);
        _release = nullptr;
    }
    // Not released, and its event is still there. The event's own doings do not show here: a one-shot
    // that has run, a handler whose owner is gone or an event its owner cleared still read as connected.
    bool Connected() const { return _release && _eventLife.Alive(); }

private:
    template <class Owner, class... Args> friend class Event;
    using ReleaseFunction = void (*)(void* event, SubscriptionId id);

    Subscription(void* event, LifeWatch eventLife, ReleaseFunction release, SubscriptionId id)
        : _event(event), _eventLife(eventLife), _release(release), _id(id) {}
    void Take(Subscription& other) {
        _event = other._event;
        _eventLife = other._eventLife;
        _release = other._release;
        _id = other._id;
        other._release = nullptr;
    }

    void* _event = nullptr;
    LifeWatch _eventLife;
    ReleaseFunction _release = nullptr;
    SubscriptionId _id = 0;
};

// Subscriptions held and let go together: all at once on Clear, and when the set goes with its holder. A
// member set ties them to the holder's life; clearing it lets go of one target (a plant back in its pool, a
// manager replaced) while the holder lives on.
class Subscriptions {
public:
    void Add(Subscription subscription) { _held.push_back(std::move(subscription)); }
    Subscriptions& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }
    // Releases every one; the set can be filled again.
    void Clear() {
        for (Subscription& s : _held)
            s.Release();
        _held.clear();
    }
    bool Empty() const { return _held.empty(); }

private:
    std::vector<Subscription> _held;
};

} // namespace engine
