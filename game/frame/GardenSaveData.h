#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/frame/GardenPlantsData.h"

namespace game {

// One garden: entry r of both arrays describes row r.
// A save-file record: its members are listed once, by their names in the files and in file order, in
// Members(visit), which every codec walks.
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

} // namespace game
