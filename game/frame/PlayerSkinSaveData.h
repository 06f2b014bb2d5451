#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The skins owned, in the order acquired (null after the last), and the one worn.
// A save-file record: its members are listed once, by their names in the files and in file order, in
// Members(visit), which every codec walks.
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
