#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/Sprite.h"
#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"
#include "engine/math/Vector.h"

namespace game {

// Whether a ripe plant leaves its row when harvested, or starts again in place.
enum class HarvestType : int { Harvestable = 0, NotHarvestable = 1 };
std::span<const std::string_view> EnumNames(HarvestType);

inline constexpr const char* PlantsDataFolder = "Data/PlantsData/";

class PlantSeedData;

// One authored plant kind of the catalogue: how it looks, grows and weighs, and what a kilogram of it
// fetches. Read-only at run time; saves name it by its asset name, found again in "Data/PlantsData/".
// Loading content checks the whole catalogue (plants, their seeds and the rarity tables) at once.
class PlantData : public engine::Asset {
public:
    game::HarvestType HarvestType = game::HarvestType::Harvestable;
    std::string PlantName;
    engine::TemplateRef<> PlantModel;
    const engine::Sprite* PlantIcon = nullptr;
    // x = lightest, y = heaviest, kilograms.
    engine::Vector2 PlantWeightRandomRange;
    int PlantCostPerKilo = 0;
    float GrowDuration = 0;
    float GrowDurationMultiplier = 1;
    float GrowScale = 0;
    const PlantSeedData* SeedData = nullptr;
    engine::Vector3 ColliderCenter;
    engine::Vector3 ColliderSize;

    void SetCollidersData(engine::Vector3 size, engine::Vector3 center) {
        ColliderSize = size;
        ColliderCenter = center;
    }
    template <class F>
    static void DeclareFields(F& f);
};

} // namespace game
