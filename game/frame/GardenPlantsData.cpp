/*
 * Gives the five parallel arrays one common length, so that an index valid in one is valid in the
 * others.
 */
#include "game/frame/GardenPlantsData.h"

namespace game {

void GardenPlantsData::SetMassiveLength(int count) {
    auto length = static_cast<std::size_t>(count > 0 ? count : 0);
    PlantNames.assign(length, std::nullopt);
    PlantXPosition.assign(length, 0.0f);
    PlantYPosition.assign(length, 0.0f);
    PlantZPosition.assign(length, 0.0f);
    PlantGrowProgress.assign(length, 0.0f);
}

} // namespace game
