#include "engine/core/Lifetime.h"

#include <limits>
#include <vector>

namespace engine::life_detail {

namespace {

// Made on first use and never destroyed: lifetimes held by static objects may end after every static
// destructor has run.
struct SlotTable {
    std::vector<std::uint32_t> generations{initialGenerations[0], initialGenerations[1]};
    std::vector<std::uint32_t> free;
};

SlotTable& Table() {
    static SlotTable* table = new SlotTable();
    return *table;
}

} // namespace

std::uint32_t TakeSlot(std::uint32_t& outGeneration) {
    SlotTable& t = Table();
    std::uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.generations.size());
        t.generations.push_back(0);
        generations = t.generations.data();
    }
    outGeneration = t.generations[slot];
    return slot;
}

void FreeSlot(std::uint32_t slot) {
    SlotTable& t = Table();
    // A slot whose generation would wrap is retired: an old watch could otherwise read alive again.
    if (++t.generations[slot] == std::numeric_limits<std::uint32_t>::max()) return;
    t.free.push_back(slot);
}

} // namespace engine::life_detail
