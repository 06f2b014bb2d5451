#pragma once
#include <memory>

namespace game {

class PlantData;

// One harvested plant in the inventory: its kind, the weight it drew and the price fixed when it was made.
struct PlantItem {
    PlantItem(const game::PlantData* plantData, float plantWeight, int plantCost)
        : PlantData(plantData), PlantWeight(plantWeight), PlantCost(plantCost) {}

    const game::PlantData* PlantData;
    float PlantWeight;
    int PlantCost;
};

// Items are shared with the screen's cells and the tools that chose them; the inventory's lists own them.
using PlantItemRef = std::shared_ptr<PlantItem>;

} // namespace game
