#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The records held by the save files. Plain data: the save adapters fill them from the live objects and
// apply them back. Each lists its members once, by their names in the files and in file order, in
// Members(visit): every codec (the binary files, the JSON of garden-save) walks that list.

// The inventory: entry k of the three plant arrays describes plant item k, entry k of the two seed
// arrays seed stack k.
struct PlayerItemsInventoryData {
    std::vector<std::optional<std::string>> plantItemsNames;
    std::vector<float> plantItemsWeight;
    std::vector<std::int32_t> plantItemsCost;
    std::vector<std::optional<std::string>> seedItemsNames;
    std::vector<std::int32_t> seedItemsAmount;

    static constexpr std::string_view kClassName = "PlayerItemsInventoryData";
    template <class Visit> static void Members(Visit&& visit) {
        visit("plantItemsNames", &PlayerItemsInventoryData::plantItemsNames);
        visit("plantItemsWeight", &PlayerItemsInventoryData::plantItemsWeight);
        visit("plantItemsCost", &PlayerItemsInventoryData::plantItemsCost);
        visit("seedItemsNames", &PlayerItemsInventoryData::seedItemsNames);
        visit("seedItemsAmount", &PlayerItemsInventoryData::seedItemsAmount);
    }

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

    static constexpr std::string_view kClassName = "GardenPlantsData";
    template <class Visit> static void Members(Visit&& visit) {
        visit("PlantNames", &GardenPlantsData::PlantNames);
        visit("PlantXPosition", &GardenPlantsData::PlantXPosition);
        visit("PlantYPosition", &GardenPlantsData::PlantYPosition);
        visit("PlantZPosition", &GardenPlantsData::PlantZPosition);
        visit("PlantGrowProgress", &GardenPlantsData::PlantGrowProgress);
    }

    bool operator==(const GardenPlantsData&) const = default;
};

// One garden: entry r of both arrays describes row r.
struct GardenSaveData {
    std::vector<std::int32_t> gardenRowIndex;
    // A missing entry (never written by the game) is skipped by readers.
    std::vector<std::optional<GardenPlantsData>> gardenPlantsData;

    static constexpr std::string_view kClassName = "GardenSaveData";
    template <class Visit> static void Members(Visit&& visit) {
        visit("gardenRowIndex", &GardenSaveData::gardenRowIndex);
        visit("gardenPlantsData", &GardenSaveData::gardenPlantsData);
    }

    bool operator==(const GardenSaveData&) const = default;
};

// The skins owned, in the order acquired (null after the last), and the one worn.
struct PlayerSkinSaveData {
    std::vector<std::optional<std::string>> SkinsDataNames;
    std::optional<std::string> LastSkinDataName;

    static constexpr std::string_view kClassName = "PlayerSkinSaveData";
    template <class Visit> static void Members(Visit&& visit) {
        visit("SkinsDataNames", &PlayerSkinSaveData::SkinsDataNames);
        visit("LastSkinDataName", &PlayerSkinSaveData::LastSkinDataName);
    }

    bool operator==(const PlayerSkinSaveData&) const = default;
};

} // namespace game
