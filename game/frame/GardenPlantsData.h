#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The plants of one garden row, one entry per place; a place without a plant has a null or empty name.
// A save-file record: its members are listed once, by their names in the files and in file order, in
// Members(visit), which every codec walks.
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

} // namespace game
