#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The inventory: entry k of the three plant arrays describes plant item k, entry k of the two seed
// arrays seed stack k.
// A save-file record: its members are listed once, by their names in the files and in file order, in
// Members(visit), which every codec walks.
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

} // namespace game
