#pragma once
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Component;

// The components that take part in one frame pass, in creation order: a dense list walked without
// touching any component but the ones it calls. The scene keeps it up to date as components start,
// are enabled or disabled, change activation or are destroyed.
//
// A pass is walked by creation order, not by index: a component that joins during the pass (enabled
// or activated by an earlier one) is called in it when it comes later in creation order, as a walk of
// every component checking each would; one that leaves is not called again. Joiners wait in a short
// sorted list until the pass ends, so the main list never moves under a walk.
class PassList {
public:
    // Each component joins at most once until it leaves; `order` is its creation order in the scene.
    void Join(Component& component, std::uint64_t order);
    void Leave(Component& component, std::uint64_t order);
    void Clear();
    // Members now (holes excluded).
    std::size_t Count() const { return _entries.size() - _holes + _joining.size(); }

    // Calls `visit` on each member whose order is below `before`, in order, while members come and go.
    template <class F>
    void Run(std::uint64_t before, F&& visit);

private:
    struct Entry {
        std::uint64_t order;
        Component* component; // null once it left
    };
    // Merges the joiners in and, when there are many, closes the holes.
    void Settle();
    // The first joiner after `order`, or null.
    const Entry* NextJoiner(std::uint64_t order) const;

    std::vector<Entry> _entries;
    std::vector<Entry> _joining;
    std::vector<Entry> _merged;
    std::size_t _holes = 0;
    bool _running = false;
};

template <class F>
void PassList::Run(std::uint64_t before, F&& visit) {
    Settle();
    _running = true;
    std::uint64_t last = 0; // orders start at 1
    std::size_t i = 0;
    for (;;) {
        while (i < _entries.size() && !_entries[i].component) ++i;
        Component* next = nullptr;
        std::uint64_t order = std::numeric_limits<std::uint64_t>::max();
        if (i < _entries.size()) {
            next = _entries[i].component;
            order = _entries[i].order;
        }
        bool joiner = false;
        if (!_joining.empty())
            if (const Entry* j = NextJoiner(last); j && j->order < order) {
                next = j->component;
                order = j->order;
                joiner = true;
            }
        if (!next || order >= before) break;
        last = order;
        if (!joiner) ++i;
        // The walk waits on each component's memory: ask for one a little ahead.
        if (i + 4 < _entries.size()) __builtin_prefetch(_entries[i + 4].component);
        visit(*next);
    }
    _running = false;
    Settle();
}

} // namespace engine
