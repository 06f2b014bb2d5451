#pragma once
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/content/Asset.h"
#include "game/economy/SeedRarityType.h"

namespace game {

inline constexpr const char* SeedDataFolder = "Data/SeedData/";

class PlantData;

// One authored seed kind: what it costs, what it sells back for and the plant it grows. Read-only at run
// time; saves name it by its asset name, found again in "Data/SeedData/".
class PlantSeedData : public engine::Asset {
public:
    game::SeedRarityType SeedRarityType = game::SeedRarityType::Common;
    int SeedCost = 0;
    float SeedSellCostMultiplier = 0.75f;
    std::string SeedName;
    const engine::Sprite* SeedImage = nullptr;
    const game::PlantData* PlantData = nullptr;

    template <class F>
    static void DeclareFields(F& f);
};

} // namespace game
