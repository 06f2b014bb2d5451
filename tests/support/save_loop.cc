// save_loop: the game's saving, run in a loop so that it can be killed mid-write (see scripts/kill_test.sh).
//   save_loop write DIR   saves preferences and save files through the game's own paths until killed
//   save_loop check DIR   exits 0 when every file in DIR reads back whole and of one piece, else 1 with why
//
// Each "frame" writes one counter everywhere: two preference keys (one after the other) and every value of a
// garden and an inventory. A file that reads back with values of two different frames, or not at all, was
// torn.

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/frame/SaveRecordCodec.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using engine::Files;
using engine::Preferences;
using game::BinarySavingSystem;

game::GardenSaveData Garden(int frame) {
    game::GardenSaveData garden;
    // The garden grows and shrinks, so the file's length changes from frame to frame.
    int rows = 1 + frame % 4;
    for (int r = 0; r < rows; ++r) {
        game::GardenPlantsData row;
        row.SetMassiveLength(30);
        for (int p = 0; p < 30; ++p) {
            row.PlantNames[p] = "Plant" + std::to_string(frame);
            row.PlantGrowProgress[p] = static_cast<float>(frame);
        }
        garden.gardenRowIndex.push_back(frame);
        garden.gardenPlantsData.push_back(std::move(row));
    }
    return garden;
}

game::PlayerItemsInventoryData Inventory(int frame) {
    game::PlayerItemsInventoryData inventory;
    for (int i = 0; i < 1 + frame % 50; ++i) {
        inventory.seedItemsNames.push_back("Seed" + std::to_string(frame));
        inventory.seedItemsAmount.push_back(frame);
    }
    return inventory;
}

constexpr const char* kStartedMarker = "save_loop.started";

// A text whose length changes from frame to frame.
std::string Echo(int frame) {
    return frame <= 0 ? "" : std::string(static_cast<std::size_t>(frame % 300), 'x') + std::to_string(frame);
}

int Write() {
    const std::string& dir = engine::Application::PersistentDataPath();
    Preferences::Load(dir);
    // Tells the script that saving has begun, so its kills land in the loop however slow the start.
    std::fclose(std::fopen((dir + "/" + kStartedMarker).c_str(), "w"));
    for (int frame = Preferences::GetInt("Counter") + 1;; ++frame) {
        Preferences::SetInt("Counter", frame);
        Preferences::SetString("Echo", Echo(frame));
        BinarySavingSystem::SaveGarden(0, Garden(frame));
        BinarySavingSystem::SavePlayerInventory(Inventory(frame));
        // Now and then the game pauses, which waits for the disk.
        if (frame % 40 == 0) Files::Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Why the file is torn or unreadable, or empty when it is whole.
std::string CheckSave(const std::string& path) {
    if (!std::filesystem::exists(path)) return "";
    auto bytes = Files::ReadBytes(path);
    if (!bytes) return path + ": cannot be read";
    std::string reason;
    auto record = game::SaveRecordCodec::Decode(*bytes, reason);
    if (!record) return path + ": " + reason;
    if (auto* garden = std::get_if<game::GardenSaveData>(&*record)) {
        if (garden->gardenRowIndex.empty()) return path + ": no rows";
        int frame = garden->gardenRowIndex[0];
        if (garden->gardenRowIndex.size() != static_cast<std::size_t>(1 + frame % 4))
            return path + ": rows torn";
        for (const auto& row : garden->gardenPlantsData) {
            if (!row) return path + ": a row is missing";
            for (std::size_t p = 0; p < row->PlantNames.size(); ++p)
                if (row->PlantNames[p] != "Plant" + std::to_string(frame) ||
                    row->PlantGrowProgress[p] != static_cast<float>(frame))
                    return path + ": values of two frames";
        }
        return "";
    }
    if (auto* inventory = std::get_if<game::PlayerItemsInventoryData>(&*record)) {
        if (inventory->seedItemsAmount.empty()) return path + ": no seeds";
        int frame = inventory->seedItemsAmount[0];
        if (inventory->seedItemsNames.size() != static_cast<std::size_t>(1 + frame % 50))
            return path + ": torn";
        for (std::size_t i = 0; i < inventory->seedItemsNames.size(); ++i)
            if (inventory->seedItemsNames[i] != "Seed" + std::to_string(frame) ||
                inventory->seedItemsAmount[i] != frame)
                return path + ": values of two frames";
        return "";
    }
    return path + ": a record of another class";
}

int Check(const std::string& dir) {
    std::string problem;
    {
        engine::LogCapture log;
        Preferences::Load(dir);
        if (!log.Errors().empty()) problem = log.Errors().front();
    }
    int frame = Preferences::GetInt("Counter");
    // Each key is a change of its own, written through: the file may hold "Counter" of a frame with "Echo"
    // still of the frame before, never anything else.
    std::string echo = Preferences::GetString("Echo");
    if (problem.empty() && Preferences::HasKey("Counter") && echo != Echo(frame) && echo != Echo(frame - 1))
        problem = "preferences.json: values of two frames";
    if (problem.empty()) problem = CheckSave(BinarySavingSystem::GardenPath(0));
    if (problem.empty()) problem = CheckSave(BinarySavingSystem::InventoryPath());
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (problem.empty() && name.find(".tmp.") != std::string::npos)
            problem = name + ": a temporary file outlived the lock";
        if (problem.empty() && name.find(".bad") != std::string::npos)
            problem = name + ": a file was found damaged";
    }
    if (!problem.empty()) {
        std::printf("save_loop: torn after frame %d: %s\n", frame, problem.c_str());
        return 1;
    }
    std::printf("save_loop: whole at frame %d\n", frame);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "write" && mode != "check") {
        std::fprintf(stderr, "usage: save_loop write|check DIR\n");
        return 2;
    }
    std::string dir = argv[2];
    engine::Application::SetPersistentDataPath(dir);
    Files::CreateDirectories(dir);
    // The killed writer's lock must be gone with it; taking it also clears its temporary files.
    if (auto busy = engine::Application::LockPersistentDataPath()) {
        std::printf("save_loop: %s\n", busy->c_str());
        return 1;
    }
    return mode == "write" ? Write() : Check(dir);
}
