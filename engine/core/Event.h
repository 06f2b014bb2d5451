#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Subscription.h"

namespace engine {

// A multicast callback list with two faces. Anyone may subscribe and unsubscribe; only `Owner`
// raises and clears (a class-owned static event works the same way). A base class whose derived
// classes raise its events hands them a protected forwarder of its own.
//
// Two ways to listen. Subscribe ties the handler to an owner's life (or to none) and gives back an id for
// Unsubscribe: for listeners that hear an event as long as they live. Connect gives back a Subscription that
// takes the handler off when it goes: for listeners that let go of one source and take up another (a new
// target, a plant back in its pool), so no id is kept by hand. Connect takes an owner too.
//
// Raising calls a snapshot of the subscribers taken at the raise, so handlers may subscribe or
// unsubscribe during it; subscribers whose owner is gone are skipped. The subscriber list is copied
// only when it changes, so a raise allocates nothing unless it takes off a one-shot subscription.
template <class Owner, class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) { return Add(LifeWatch{}, std::move(handler), false); }
    SubscriptionId Subscribe(const Lifetime& owner, Handler handler) {
        return Add(owner.Watch(), std::move(handler), false);
    }
    SubscriptionId Subscribe(LifeWatch owner, Handler handler) {
        return Add(std::move(owner), std::move(handler), false);
    }

    // Runs at the next raise only: the subscription is taken off before the handler runs.
    SubscriptionId SubscribeOnce(Handler handler) { return Add(LifeWatch{}, std::move(handler), true); }
    SubscriptionId SubscribeOnce(const Lifetime& owner, Handler handler) {
        return Add(owner.Watch(), std::move(handler), true);
    }
    SubscriptionId SubscribeOnce(LifeWatch owner, Handler handler) {
        return Add(std::move(owner), std::move(handler), true);
    }

    [[nodiscard]] Subscription Connect(Handler handler) { return Scoped(Add(LifeWatch{}, std::move(handler), false)); }
    [[nodiscard]] Subscription Connect(const Lifetime& owner, Handler handler) {
        return Scoped(Add(owner.Watch(), std::move(handler), false));
    }
    [[nodiscard]] Subscription Connect(LifeWatch owner, Handler handler) {
        return Scoped(Add(std::move(owner), std::move(handler), false));
    }

    // An id that is not subscribed (any more) changes nothing.
    void Unsubscribe(SubscriptionId id) {
        if (!_list) return;
        if (std::none_of(_list->begin(), _list->end(), [id](const Entry& e) { return e.id == id; })) return;
        auto next = std::make_shared<List>();
        for (auto& e : *_list)
            if (e.id != id && Live(e)) next->push_back(e);
        _list = next->empty() ? nullptr : std::move(next);
    }

    bool HasSubscribers() const {
        if (!_list) return false;
        for (auto& e : *_list)
            if (Live(e)) return true;
        return false;
    }

private:
    friend Owner;

    void Raise(Args... args) {
        std::shared_ptr<const List> snapshot = _list;
        if (!snapshot) return;
        for (auto& e : *snapshot) {
            if (!e.owner.Alive()) continue;
            if (e.pending) {
                // A raise from inside an earlier handler may have used it up already.
                if (!*e.pending) continue;
                *e.pending = false;
                Unsubscribe(e.id);
            }
            e.handler(args...);
        }
    }
    void Clear() { _list.reset(); }

    struct Entry {
        SubscriptionId id;
        LifeWatch owner;
        Handler handler;
        // One-shot subscriptions only: true until it has run.
        std::shared_ptr<bool> pending;
    };
    using List = std::vector<Entry>;

    static bool Live(const Entry& e) { return e.owner.Alive() && (!e.pending || *e.pending); }

    SubscriptionId Add(LifeWatch owner, Handler handler, bool once) {
        auto next = std::make_shared<List>();
        if (_list) next->reserve(_list->size() + 1);
        if (_list)
            for (auto& e : *_list)
                if (Live(e)) next->push_back(e);
        SubscriptionId id = ++_nextId;
        next->push_back(
            {id, std::move(owner), std::move(handler), once ? std::make_shared<bool>(true) : nullptr});
        _list = std::move(next);
        return id;
    }

    Subscription Scoped(SubscriptionId id) {
        return Subscription(this, _life.Watch(), &UnsubscribeFrom, id);
    }
    static void UnsubscribeFrom(void* event, SubscriptionId id) { static_cast<Event*>(event)->Unsubscribe(id); }

    std::shared_ptr<const List> _list;
    SubscriptionId _nextId = 0;
    // Watched by the Subscriptions of this event, so that one outliving it never reaches into it. A copy
    // of the event has a life of its own.
    Lifetime _life;
};

} // namespace engine
