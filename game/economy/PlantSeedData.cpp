/*
 * Registers the seed kind as an asset and ties its authored keys to its members.
 * SeedSellCostMultiplier may be left out and stays at 0.75, so a seed costing 100 has a resale
 * share of 75.
 */
#include "game/economy/PlantSeedData.h"

#include "engine/content/Content.h"
#include "game/economy/PlantData.h"

namespace game {

template <class F>
void PlantSeedData::DeclareFields(F& f) {
    f.Field("SeedRarityType", &PlantSeedData::SeedRarityType)
        .Field("SeedCost", &PlantSeedData::SeedCost)
        .Optional("SeedSellCostMultiplier", &PlantSeedData::SeedSellCostMultiplier)
        .Field("SeedName", &PlantSeedData::SeedName)
        .Field("SeedImage", &PlantSeedData::SeedImage)
        .Field("PlantData", &PlantSeedData::PlantData);
}

ENGINE_REGISTER_ASSET(PlantSeedData);

} // namespace game
