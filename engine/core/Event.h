#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

// Identifies one subscription, for Unsubscribe.
using SubscriptionId = unsigned long long;

// A multicast callback list. Raising calls a snapshot of the subscribers taken at the raise, so
// handlers may subscribe or unsubscribe during it; subscribers whose owner is gone are skipped.
// The subscriber list is copied only when it changes, so raising never allocates.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) { return Subscribe(LifeWatch{}, std::move(handler)); }
    SubscriptionId Subscribe(const Lifetime& owner, Handler handler) {
        return Subscribe(owner.Watch(), std::move(handler));
    }
    SubscriptionId Subscribe(LifeWatch owner, Handler handler) {
        auto next = std::make_shared<List>();
        if (_list) next->reserve(_list->size() + 1);
        if (_list)
            for (auto& e : *_list)
                if (e.owner.Alive()) next->push_back(e);
        SubscriptionId id = ++_nextId;
        next->push_back({id, std::move(owner), std::move(handler)});
        _list = std::move(next);
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        if (!_list) return;
        auto next = std::make_shared<List>();
        for (auto& e : *_list)
            if (e.id != id && e.owner.Alive()) next->push_back(e);
        _list = next->empty() ? nullptr : std::move(next);
    }

    void Clear() { _list.reset(); }
    bool HasSubscribers() const {
        if (!_list) return false;
        for (auto& e : *_list)
            if (e.owner.Alive()) return true;
        return false;
    }
    std::size_t Count() const { return _list ? _list->size() : 0; }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = _list;
        if (!snapshot) return;
        for (auto& e : *snapshot)
            if (e.owner.Alive()) e.handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        SubscriptionId id;
        LifeWatch owner;
        Handler handler;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> _list;
    SubscriptionId _nextId = 0;
};

} // namespace engine
