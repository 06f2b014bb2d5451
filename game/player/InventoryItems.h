#pragma once
#include <memory>

namespace game {

class PlantData;
class PlantSeedData;

// One harvested plant in the inventory: its kind, the weight it drew and the price fixed when it was made.
struct PlantItem {
    PlantItem(const game::PlantData* plantData, float plantWeight, int plantCost)
        : PlantData(plantData), PlantWeight(plantWeight), PlantCost(plantCost) {}

    const game::PlantData* PlantData;
    float PlantWeight;
    int PlantCost;
};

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

// Items are shared with the screen's cells and the tools that chose them; the inventory's lists own them.
using PlantItemRef = std::shared_ptr<PlantItem>;
using PlantSeedItemRef = std::shared_ptr<PlantSeedItem>;

} // namespace game
