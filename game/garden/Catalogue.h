/*
 * Holds the records that plants, seeds and rarity tables are read into. A plant and its seed point
 * to each other, so either one leads to the rest of the pair, and a seed's rarity is the key into
 * a table's colour and label maps.
 */
#pragma once
#include <array>
#include <map>
#include <span>
#include <string_view>

#include "engine/assets/Sprite.h"
#include "engine/content/Asset.h"
#include "engine/content/LocalizedText.h"
#include "engine/content/TemplateRef.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

// The authored plant and seed kinds and the rarity scale: read-only at run time. Saves name a kind
// by its asset name, found again in "Data/PlantsData/" or "Data/SeedData/".

namespace game {

enum class HarvestType : int { Harvestable = 0, NotHarvestable = 1 };
std::span<const std::string_view> EnumNames(HarvestType);

// Numbered from 0 without gaps, since the number serves as the index into the name list.
enum class SeedRarityType : int { Common, Uncommon, Rare, Legendary, Mythical, Divine, Prismatic };
std::span<const std::string_view> EnumNames(SeedRarityType);

// The trailing slash matters: an asset name is appended directly, and the catalogue check tests
// paths for this prefix.
inline constexpr const char* PlantsDataFolder = "Data/PlantsData/";
inline constexpr const char* SeedDataFolder = "Data/SeedData/";

// Declared ahead because the two classes point to each other.
class PlantSeedData;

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

    // Takes the size first and the centre second; both are Vector3, so swapped arguments would
    // still compile.
    void SetCollidersData(engine::Vector3 size, engine::Vector3 center) {
        ColliderSize = size;
        ColliderCenter = center;
    }
    template <class F>
    static void DeclareFields(F& f);
};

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

using SeedRarityTypeDictionary = std::map<SeedRarityType, engine::Color>;
using SeedRarityTypeLocalizationDictionary = std::map<SeedRarityType, engine::LocalizedText>;

// Both maps need an entry for each rarity that a seed uses, or the catalogue check reports an
// error.
class SeedRarityTypeData : public engine::Asset {
public:
    game::SeedRarityTypeDictionary SeedRarityTypeDictionary;
    game::SeedRarityTypeLocalizationDictionary SeedRarityTypeLocalizationDictionary;

    template <class F>
    static void DeclareFields(F& f);
};

// An asset type without fields that nothing refers to.
class PlantsHarvestType : public engine::Asset {};

} // namespace game
