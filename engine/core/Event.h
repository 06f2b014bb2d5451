#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

// Identifies one subscription, for Unsubscribe.
using SubscriptionId = unsigned long long;

// A multicast callback list with two faces. Anyone may subscribe and unsubscribe; only `Owner`
// raises and clears (a class-owned static event works the same way). A base class whose derived
// classes raise its events hands them a protected forwarder of its own.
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

    void Unsubscribe(SubscriptionId id) {
        if (!_list) return;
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

    std::shared_ptr<const List> _list;
    SubscriptionId _nextId = 0;
};

} // namespace engine
