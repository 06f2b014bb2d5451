#include "game/frame/BinarySavingSystem.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/frame/SaveRecordCodec.h"

namespace game {
namespace {

using engine::Files;

// Far above any real save (a few kilobytes); a larger file is refused before it is read.
constexpr std::size_t kMaxSaveFileBytes = 16u << 20;

template <class Record> void Save(const std::string& path, const Record& record) {
    std::string reason;
    auto bytes = SaveRecordCodec::Encode(record, reason);
    if (!bytes) {
        // Its file could not be read back: the last good file stays instead.
        engine::Debug::LogError("Save file not written: " + path + ": " + reason);
        return;
    }
    // Written on the file layer's thread, which also creates a missing data directory; a refused write
    // becomes an error line and leaves the old file whole.
    Files::WriteAtomicLater(path, std::move(*bytes));
}

template <class Record> std::optional<Record> Load(const std::string& path) {
    Files::ReadFailure failure;
    auto bytes = Files::ReadBytes(path, failure, kMaxSaveFileBytes);
    if (!bytes && failure.problem == Files::ReadProblem::Missing) {
        engine::Debug::LogError("Save file not found in " + path);
        return std::nullopt;
    }
    if (!bytes && failure.problem == Files::ReadProblem::Unreadable) {
        // Not damaged, only out of reach: the player's file must not be written over.
        engine::Debug::LogError("Save file could not be opened: " + path + " (" + failure.reason +
                                "); it is left as it is and not written this run");
        Files::LeaveAlone(path);
        return std::nullopt;
    }
    std::string reason = bytes ? "" : failure.reason;
    std::optional<SaveRecord> record = bytes ? SaveRecordCodec::Decode(*bytes, reason) : std::nullopt;
    if (record) {
        if (auto* wanted = std::get_if<Record>(&*record)) return std::move(*wanted);
        // Readable, but not this file's record: the next save would destroy it like a damaged one.
        reason = "holds a " + std::string(SaveRecordCodec::ClassName(*record)) + " record, not a " +
                 std::string(Record::kClassName);
    }
    // Kept aside so the next save does not destroy what may still be recovered by hand; a file that
    // cannot be kept is left alone for the run instead (the file layer logs that).
    engine::Debug::LogError("Save file could not be read: " + path);
    engine::Debug::Log(path + ": " + reason);
    Files::KeepAsBad(path);
    return std::nullopt;
}

} // namespace

std::string BinarySavingSystem::InventoryPath() {
    return engine::Application::PersistentDataPath() + std::string(_inventoryPathName);
}

std::string BinarySavingSystem::PlayerSkinPath() {
    return engine::Application::PersistentDataPath() + std::string(_playerSkinPathName);
}

std::string BinarySavingSystem::GardenPath(int gardenIndex) {
    return engine::Application::PersistentDataPath() + "/" + std::to_string(gardenIndex) + "Items.b";
}

bool BinarySavingSystem::IsInventoryFileExist() {
    return Files::Exists(InventoryPath());
}
bool BinarySavingSystem::IsPlayerSkinFileExist() {
    return Files::Exists(PlayerSkinPath());
}
bool BinarySavingSystem::IsGardenFileExist(int gardenIndex) {
    return Files::Exists(GardenPath(gardenIndex));
}

void BinarySavingSystem::SavePlayerInventory(const PlayerItemsInventoryData& record) {
    Save(InventoryPath(), record);
}

std::optional<PlayerItemsInventoryData> BinarySavingSystem::LoadPlayerInventory() {
    return Load<PlayerItemsInventoryData>(InventoryPath());
}

void BinarySavingSystem::SaveGarden(int gardenIndex, const GardenSaveData& record) {
    Save(GardenPath(gardenIndex), record);
}

std::optional<GardenSaveData> BinarySavingSystem::LoadGarden(int gardenIndex) {
    return Load<GardenSaveData>(GardenPath(gardenIndex));
}

void BinarySavingSystem::SavePlayerSkin(const PlayerSkinSaveData& record) {
    Save(PlayerSkinPath(), record);
}

std::optional<PlayerSkinSaveData> BinarySavingSystem::LoadPlayerSkin() {
    return Load<PlayerSkinSaveData>(PlayerSkinPath());
}

void BinarySavingSystem::DeleteGardenSaves() {
    for (int gardenIndex = 0; gardenIndex < 4; ++gardenIndex)
        Files::Delete(GardenPath(gardenIndex));
}

void BinarySavingSystem::DeletePlayerInventorySaves() {
    Files::Delete(InventoryPath());
}
void BinarySavingSystem::DeletePlayerSkinSaves() {
    Files::Delete(PlayerSkinPath());
}

} // namespace game
