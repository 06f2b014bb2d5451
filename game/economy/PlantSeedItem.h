#pragma once
#include <memory>

namespace game {

class PlantSeedData;

// One stack of seeds of one kind. A stack that has left the inventory keeps a count of 0, so whoever
// still holds it sees it empty.
struct PlantSeedItem {
    explicit PlantSeedItem(const PlantSeedData* data) : Data(data) {}

    void AddAmount(int amount) { Amount += amount; }
    void RemoveAmount(int amount) { Amount -= amount; }
    bool IsAmountZero() const { return Amount == 0; }

    const PlantSeedData* Data;
    int Amount = 1;
};

// Shared like plant items: the inventory's list owns the stacks.
using PlantSeedItemRef = std::shared_ptr<PlantSeedItem>;

} // namespace game
