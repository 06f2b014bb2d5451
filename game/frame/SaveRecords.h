#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The records held by the save files. Plain data: the save adapters fill them from the live objects and
// apply them back. Field names and order are the member names and order in the files.

// The inventory: entry k of the three plant arrays describes plant item k, entry k of the two seed
// arrays seed stack k.
struct PlayerItemsInventoryData {
    std::vector<std::optional<std::string>> plantItemsNames;
    std::vector<float> plantItemsWeight;
    std::vector<std::int32_t> plantItemsCost;
    std::vector<std::optional<std::string>> seedItemsNames;
    std::vector<std::int32_t> seedItemsAmount;

    bool operator==(const PlayerItemsInventoryData&) const = default;
};

// The plants of one garden row, one entry per place; a place without a plant has a null or empty name.
struct GardenPlantsData {
    std::vector<std::optional<std::string>> PlantNames;
    std::vector<float> PlantXPosition;
    std::vector<float> PlantYPosition;
    std::vector<float> PlantZPosition;
    // The plant's grow counter in seconds.
    std::vector<float> PlantGrowProgress;

    // Replaces all five arrays with count empty places (a negative count gives none).
    void SetMassiveLength(int count);

    bool operator==(const GardenPlantsData&) const = default;
};

// One garden: entry r of both arrays describes row r.
struct GardenSaveData {
    std::vector<std::int32_t> gardenRowIndex;
    // A missing entry (never written by the game) is skipped by readers.
    std::vector<std::optional<GardenPlantsData>> gardenPlantsData;

    bool operator==(const GardenSaveData&) const = default;
};

// The skins owned, in the order acquired (null after the last), and the one worn.
struct PlayerSkinSaveData {
    std::vector<std::optional<std::string>> SkinsDataNames;
    std::optional<std::string> LastSkinDataName;

    bool operator==(const PlayerSkinSaveData&) const = default;
};

} // namespace game
