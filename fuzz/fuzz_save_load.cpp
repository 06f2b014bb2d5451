// Feeds arbitrary bytes to the game as it loads its saves at start: the bytes become the file of the record they
// hold (the inventory's, or garden 0's), or both files when they hold neither, which the game must set aside as
// damaged. The inventory is restored with its screen's cells, the garden's rows with their plants, and a few
// fixed steps put every restored plant into the collision world. Besides not crashing, what was restored
// stays within the bag's bounds and the world's extent, and what the game wrote back reads again.

#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WorldExtent.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/frame/DateTimeTool.h"
#include "game/frame/SaveRecordCodec.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenCheckpoint.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerInventoryUI.h"
#include "game/player/PlayerUIController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace game;

std::string dataDir;

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
}

// What the game wrote back after its start reads again (a file it could not read is kept aside, not kept).
void CheckWrittenBack(const std::string& path) {
    auto bytes = engine::Files::ReadBytes(path);
    if (!bytes) return;
    std::string error;
    if (!SaveRecordCodec::Decode(*bytes, error)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every damaged input logs its lines; they would drown libFuzzer's own report.
    engine::Debug::AddSink([](const engine::LogLine&) {});
    std::vector<std::string> errors;
    if (!engine::ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) std::abort();
    dataDir = (fs::temp_directory_path() / ("fuzz-save-load-" + std::to_string(::getpid()))).string();
    fs::create_directories(dataDir);
    std::atexit([] {
        engine::Files::Flush();
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    });
    engine::Application::SetPersistentDataPath(dataDir);
    // Loaded gardens write their file back, as at a start after the first play.
    engine::Preferences::Reset();
    engine::Preferences::Load(dataDir);
    engine::Preferences::SetInt("Tutorial", 1);
    engine::Preferences::SetInt("Update0406", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Files::Flush();
    for (const auto& entry : fs::directory_iterator(dataDir))
        if (entry.path().filename() != "preferences.json") fs::remove_all(entry.path());
    const std::string inventoryFile = BinarySavingSystem::InventoryPath();
    const std::string gardenFile = BinarySavingSystem::GardenPath(0);
    std::string error;
    std::optional<SaveRecord> record = SaveRecordCodec::Decode({data, size}, error);
    bool inventory = !record || std::holds_alternative<PlayerItemsInventoryData>(*record);
    bool garden = !record || !inventory;
    if (inventory) WriteFile(inventoryFile, data, size);
    if (garden) WriteFile(gardenFile, data, size);

    {
        engine::Engine engine;
        const auto* player = engine::Resources::Load<PlayerData>("Data/Player/PlayerData");
        const auto* gardenSettings = engine::Resources::Load<GardenSettings>("Data/Garden/GardenSettings");
        if (!player || !gardenSettings) std::abort();

        // The inventory as the player composite builds it: the bag, its adapter, the screen, then the load.
        auto* hud = engine.scene().Instantiate<PlayerUIController>(*player->PlayerUIControllerTemplate);
        PlayerInventory bag;
        PlayerDataSaveLoad bagSavings(bag);
        PlayerInventory_UI screen(hud->InventoryUISettings(), hud->InventoryButton(), hud->CloseInventoryButton(),
                                  bag, nullptr);
        bag.Initialize(&bagSavings);

        // Garden 0 as the entry object builds it, at its spawn point, free, loaded from its file.
        engine::GameObject* spawn = engine.scene().CreateGameObject("GardenSpawnPoint0");
        spawn->transform().SetPosition({-9, 0, 6});
        engine::GameObject* model = engine::Instantiate(*gardenSettings->GardenTemplate, &spawn->transform());
        DateTimeTool dateTimeTool;
        GardenCheckpoint checkpoint(dateTimeTool);
        Garden g(model, nullptr, nullptr, 0, 0, nullptr, nullptr);
        GardenDataSaveLoad gardenSavings(g, checkpoint);
        g.InitializeSavings(&gardenSavings);
        for (int i = 0; i < 4; ++i)
            engine.Step(0.02f);

        if (bag.PlantItems().size() > PlayerInventory::kMaxPlantItems) __builtin_trap();
        if (screen.InventoryItems().size() != bag.PlantItems().size() + bag.PlantSeedItems().size())
            __builtin_trap();
        for (const PlantSeedItemRef& stack : bag.PlantSeedItems())
            if (stack->Amount < 1 || stack->Amount > PlayerInventory::kMaxSeedAmount) __builtin_trap();
        for (const engine::Ref<GardenRow>& row : g.GardenRows())
            for (const engine::Ref<PlantSeedBase>& plant : row->Plants())
                if (!engine::WorldExtent::Contains(plant->transform().position())) __builtin_trap();
    }
    engine::Files::Flush();
    CheckWrittenBack(inventoryFile);
    CheckWrittenBack(gardenFile);
    return 0;
}
