#pragma once
#include "game/frame/GardenSaveData.h"
#include "game/frame/PlayerItemsInventoryData.h"
#include "game/frame/PlayerSkinSaveData.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The save files in the persistent data directory, one record each. Every save replaces its file
// atomically on the file layer's writer thread (loads see the newest save); a file that cannot be read
// as its record (damaged, over 16 MiB, or a record of another class) is logged, kept beside itself as
// "<name>.bad" (then ".bad.1", ...) and treated as absent; one that is there but cannot be opened, or
// cannot be kept, is logged and left alone for the run.
// Gardens are named by their index for now.
class BinarySavingSystem {
public:
    static constexpr std::string_view _inventoryPathName = "/inventoryItems.b";
    static constexpr std::string_view _playerSkinPathName = "/playerSkin.b";

    static bool IsInventoryFileExist();
    static bool IsPlayerSkinFileExist();
    static bool IsGardenFileExist(int gardenIndex);

    static void SavePlayerInventory(const PlayerItemsInventoryData& record);
    static std::optional<PlayerItemsInventoryData> LoadPlayerInventory();

    static void SaveGarden(int gardenIndex, const GardenSaveData& record);
    static std::optional<GardenSaveData> LoadGarden(int gardenIndex);

    static void SavePlayerSkin(const PlayerSkinSaveData& record);
    static std::optional<PlayerSkinSaveData> LoadPlayerSkin();

    // Gardens 0 to 3 only, in this order.
    static void DeleteGardenSaves();
    static void DeletePlayerInventorySaves();
    static void DeletePlayerSkinSaves();

    // The full path of each file.
    static std::string InventoryPath();
    static std::string PlayerSkinPath();
    static std::string GardenPath(int gardenIndex);
};

} // namespace game
