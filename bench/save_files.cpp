// Save files: encoding and decoding the records in memory, and a whole save and load through the file
// layer; and the main thread's cost of a preferences change (every "Money" change is one). Saves and
// preferences are written on the file layer's thread: the figures are what a frame pays.

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/frame/SaveRecordCodec.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace game;

GardenSaveData Garden() {
    GardenSaveData garden;
    for (int r = 0; r < 4; ++r) {
        GardenPlantsData row;
        row.SetMassiveLength(30);
        for (int p = 0; p < 30; ++p) {
            row.PlantNames[p] = p % 2 ? "Carrot" : "Strawberry";
            row.PlantXPosition[p] = 0.5f * static_cast<float>(p);
            row.PlantYPosition[p] = 0.0f;
            row.PlantZPosition[p] = -2.0f * static_cast<float>(r);
            row.PlantGrowProgress[p] = 3.25f * static_cast<float>(p);
        }
        garden.gardenRowIndex.push_back(r);
        garden.gardenPlantsData.push_back(std::move(row));
    }
    return garden;
}

PlayerItemsInventoryData Inventory() {
    PlayerItemsInventoryData inventory;
    for (int i = 0; i < 100; ++i) {
        inventory.plantItemsNames.push_back(i % 3 ? "Tomato" : "Pumpkin");
        inventory.plantItemsWeight.push_back(0.1f * static_cast<float>(i));
        inventory.plantItemsCost.push_back(i * 5);
    }
    return inventory;
}

void BM_EncodeGarden(benchmark::State& state) {
    GardenSaveData garden = Garden();
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveRecordCodec::Encode(garden, error));
}
BENCHMARK(BM_EncodeGarden);

void BM_DecodeGarden(benchmark::State& state) {
    std::string error;
    auto bytes = SaveRecordCodec::Encode(Garden(), error).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveRecordCodec::Decode(bytes, error));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeGarden);

void BM_EncodeInventory(benchmark::State& state) {
    PlayerItemsInventoryData inventory = Inventory();
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveRecordCodec::Encode(inventory, error));
}
BENCHMARK(BM_EncodeInventory);

void BM_DecodeInventory(benchmark::State& state) {
    std::string error;
    auto bytes = SaveRecordCodec::Encode(Inventory(), error).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveRecordCodec::Decode(bytes, error));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeInventory);

// A fresh data directory for the file benchmarks, removed afterwards.
class DataDirectory {
public:
    DataDirectory()
        : _path(std::filesystem::temp_directory_path() / ("garden-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_path);
        engine::Application::SetPersistentDataPath(_path.string());
    }
    ~DataDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }

private:
    std::filesystem::path _path;
};

void BM_SaveGardenFile(benchmark::State& state) {
    DataDirectory directory;
    GardenSaveData garden = Garden();
    for (auto _ : state)
        BinarySavingSystem::SaveGarden(0, garden);
    engine::Files::Flush();
}
BENCHMARK(BM_SaveGardenFile)->Unit(benchmark::kMicrosecond);

// The replace itself (temporary file, fsync, rename) as the writer thread does it, and as every save and
// preferences change cost the main thread before the writer thread.
void BM_WriteAtomicGardenFile(benchmark::State& state) {
    DataDirectory directory;
    std::string reason;
    std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(Garden(), reason).value();
    for (auto _ : state)
        engine::Files::WriteAtomic(BinarySavingSystem::GardenPath(0), bytes);
}
BENCHMARK(BM_WriteAtomicGardenFile)->Unit(benchmark::kMicrosecond);

// One action that changes three files (the money in the preferences, the bag, a garden) published as one
// group (temporaries, journal, renames, directory syncs) against the same three published one by one, as
// before groups: the cost of the journal, paid on the writer thread (so timed by the clock, not by the
// main thread's processor time, which is mostly waiting).
struct ThreeFiles {
    std::vector<std::uint8_t> garden, inventory;
    std::string preferences = std::string(600, ' ') + "{\"Money\": {\"type\": \"int\", \"value\": 20}}\n";
    ThreeFiles() {
        std::string reason;
        garden = SaveRecordCodec::Encode(Garden(), reason).value();
        inventory = SaveRecordCodec::Encode(Inventory(), reason).value();
    }
    void Post(int which) const {
        if (which == 0) engine::Files::WriteAtomicLater(BinarySavingSystem::GardenPath(0), garden);
        if (which == 1) engine::Files::WriteAtomicLater(BinarySavingSystem::InventoryPath(), inventory);
        if (which == 2)
            engine::Files::WriteAtomicLater(engine::Application::PersistentDataPath() + "/preferences.json",
                                            preferences);
    }
};

void BM_PublishThreeFilesAsOneGroup(benchmark::State& state) {
    DataDirectory directory;
    ThreeFiles files;
    for (auto _ : state) {
        for (int which = 0; which < 3; ++which) files.Post(which);
        engine::Files::Flush();
    }
}
BENCHMARK(BM_PublishThreeFilesAsOneGroup)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PublishThreeFilesOneByOne(benchmark::State& state) {
    DataDirectory directory;
    ThreeFiles files;
    for (auto _ : state) {
        for (int which = 0; which < 3; ++which) {
            files.Post(which);
            engine::Files::Flush();
        }
    }
}
BENCHMARK(BM_PublishThreeFilesOneByOne)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What every frame pays at its end when it saved nothing.
void BM_CommitNothing(benchmark::State& state) {
    for (auto _ : state) engine::Files::Commit();
}
BENCHMARK(BM_CommitNothing);

void BM_LoadGardenFile(benchmark::State& state) {
    DataDirectory directory;
    BinarySavingSystem::SaveGarden(0, Garden());
    for (auto _ : state)
        benchmark::DoNotOptimize(BinarySavingSystem::LoadGarden(0));
}
BENCHMARK(BM_LoadGardenFile)->Unit(benchmark::kMicrosecond);

void BM_PreferencesChange(benchmark::State& state) {
    DataDirectory directory;
    engine::Preferences::Load(engine::Application::PersistentDataPath());
    for (int i = 0; i < 10; ++i) engine::Preferences::SetInt("Key" + std::to_string(i), i);
    int money = 0;
    for (auto _ : state)
        engine::Preferences::SetInt("Money", ++money);
    engine::Files::Flush();
    engine::Preferences::Reset();
}
BENCHMARK(BM_PreferencesChange)->Unit(benchmark::kMicrosecond);

} // namespace
