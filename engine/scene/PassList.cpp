/*
 * Keeps a list of components sorted by creation order while a walk may be running over it. Leaving
 * blanks an entry and joining usually goes to a side list, so entries do not shift under the walk.
 * Settle later folds both changes into the main list, and Run calls it before and after each walk.
 */
#include "engine/scene/PassList.h"

#include <algorithm>

namespace engine {
namespace {
bool Before(const auto& entry, std::uint64_t order) { return entry.order < order; }
} // namespace

void PassList::Join(Component& component, std::uint64_t order) {
    // Components start in creation order, so most joins land at the end.
    if (!_running && _joining.empty() && (_entries.empty() || _entries.back().order < order)) {
        _entries.push_back({order, &component});
        return;
    }
    auto at = std::lower_bound(_joining.begin(), _joining.end(), order, Before<Entry>);
    _joining.insert(at, {order, &component});
}

void PassList::Leave(Component& component, std::uint64_t order) {
    // Joiners are searched first: a component that left and came back has a blank entry in the
    // main list and its live one here, both with the same order.
    auto joiner = std::lower_bound(_joining.begin(), _joining.end(), order, Before<Entry>);
    if (joiner != _joining.end() && joiner->component == &component) {
        _joining.erase(joiner);
        return;
    }
    auto at = std::lower_bound(_entries.begin(), _entries.end(), order, Before<Entry>);
    if (at == _entries.end() || at->component != &component) return;
    at->component = nullptr;
    ++_holes;
}

void PassList::Clear() {
    _entries.clear();
    _joining.clear();
    _holes = 0;
}

const PassList::Entry* PassList::NextJoiner(std::uint64_t order) const {
    // Strictly after `order`, so a component that leaves and rejoins during its own call is not
    // called twice in that pass. The pointer holds only until the joiners change.
    auto at = std::upper_bound(_joining.begin(), _joining.end(), order,
                               [](std::uint64_t o, const Entry& e) { return o < e.order; });
    return at == _joining.end() ? nullptr : &*at;
}

void PassList::Settle() {
    // A few holes cost less to skip than to close every frame.
    if (_joining.empty() && _holes * 4 <= _entries.size()) return;
    // Joiners that all come after the last entry are appended without rebuilding the list.
    if (_holes == 0 && (_entries.empty() || _joining.front().order > _entries.back().order)) {
        _entries.insert(_entries.end(), _joining.begin(), _joining.end());
        _joining.clear();
        return;
    }
    _merged.clear();
    _merged.reserve(_entries.size() - _holes + _joining.size());
    auto joiner = _joining.begin();
    // Entries 1, 3 (blank), 5 with joiners 3 and 9 become 1, 3, 5, 9: the blank is dropped and its
    // order is filled again by the joiner.
    for (const Entry& e : _entries) {
        if (!e.component) continue;
        for (; joiner != _joining.end() && joiner->order < e.order; ++joiner) _merged.push_back(*joiner);
        _merged.push_back(e);
    }
    _merged.insert(_merged.end(), joiner, _joining.end());
    // The swap keeps the old buffer for the next merge.
    _entries.swap(_merged);
    _joining.clear();
    _holes = 0;
}

} // namespace engine
