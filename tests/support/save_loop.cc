// save_loop: the game's saving, run in a loop so that it can be killed mid-write (see scripts/kill_test.sh).
//   save_loop write DIR   saves preferences and save files through the game's own paths until killed
//   save_loop check DIR   exits 0 when every file in DIR reads back whole and all files agree, else 1 with why
//
// Each "frame" is one action that writes its number into several files at once, and the frame's end commits
// them as one group, as the engine does: the preferences always, each save file on frames of its own
// pattern (so groups of one, two, three and four files occur), and now and then a garden is deleted, an
// action of its own. From the preferences' "Counter" the check knows which frame each file must hold: a
// file of another frame, or one that reads back torn, means a kill split a group or tore a file.
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RenameJournal.h"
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

// Which frames write which file.
bool WritesGarden(int garden, int frame) {
    switch (garden) {
    case 0: return frame % 3 != 0;
    case 1: return frame % 5 == 0;
    default: return frame % 7 == 3;
    }
}
bool WritesInventory(int frame) { return frame % 2 == 0; }
// At the start of these frames garden 2 is deleted.
bool DeletesGarden2(int frame) { return frame % 7 == 0; }

int Write() {
    const std::string& dir = engine::Application::PersistentDataPath();
    Preferences::Load(dir);
    // Tells the script that saving has begun, so its kills land in the loop however slow the start.
    std::fclose(std::fopen((dir + "/" + kStartedMarker).c_str(), "w"));
    for (int frame = Preferences::GetInt("Counter") + 1;; ++frame) {
        if (DeletesGarden2(frame)) Files::Delete(BinarySavingSystem::GardenPath(2));
        Preferences::SetInt("Counter", frame);
        Preferences::SetString("Echo", Echo(frame));
        for (int garden = 0; garden < 3; ++garden)
            if (WritesGarden(garden, frame)) BinarySavingSystem::SaveGarden(garden, Garden(frame));
        if (WritesInventory(frame)) BinarySavingSystem::SavePlayerInventory(Inventory(frame));
        Files::Commit();
        // Now and then the game pauses, which waits for the disk.
        if (frame % 40 == 0) Files::Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

constexpr int kAbsent = 0;

// The frame whose values the file holds (kAbsent when there is no file), or why it is torn or unreadable
// in `outProblem`.
int SavedFrame(const std::string& path, std::string& outProblem) {
    if (!std::filesystem::exists(path)) return kAbsent;
    auto bytes = Files::ReadBytes(path);
    auto torn = [&](const std::string& why) {
        outProblem = path + ": " + why;
        return kAbsent;
    };
    if (!bytes) return torn("cannot be read");
    std::string reason;
    auto record = game::SaveRecordCodec::Decode(*bytes, reason);
    if (!record) return torn(reason);
    if (auto* garden = std::get_if<game::GardenSaveData>(&*record)) {
        if (garden->gardenRowIndex.empty()) return torn("no rows");
        int frame = garden->gardenRowIndex[0];
        if (garden->gardenRowIndex.size() != static_cast<std::size_t>(1 + frame % 4)) return torn("rows torn");
        for (const auto& row : garden->gardenPlantsData) {
            if (!row) return torn("a row is missing");
            for (std::size_t p = 0; p < row->PlantNames.size(); ++p)
                if (row->PlantNames[p] != "Plant" + std::to_string(frame) ||
                    row->PlantGrowProgress[p] != static_cast<float>(frame))
                    return torn("values of two frames");
        }
        return frame;
    }
    if (auto* inventory = std::get_if<game::PlayerItemsInventoryData>(&*record)) {
        if (inventory->seedItemsAmount.empty()) return torn("no seeds");
        int frame = inventory->seedItemsAmount[0];
        if (inventory->seedItemsNames.size() != static_cast<std::size_t>(1 + frame % 50)) return torn("torn");
        for (std::size_t i = 0; i < inventory->seedItemsNames.size(); ++i)
            if (inventory->seedItemsNames[i] != "Seed" + std::to_string(frame) ||
                inventory->seedItemsAmount[i] != frame)
                return torn("values of two frames");
        return frame;
    }
    return torn("a record of another class");
}

// The last frame up to `frame` that wrote the file, or kAbsent; a delete counts as writing "absent".
template <class Writes, class Deletes> int LastWritten(int frame, Writes writes, Deletes deletes) {
    for (; frame > 0; --frame) {
        if (writes(frame)) return frame;
        if (deletes(frame)) return kAbsent;
    }
    return kAbsent;
}

int Check(const std::string& dir) {
    std::string problem;
    {
        engine::LogCapture log;
        Preferences::Load(dir);
        if (!log.Errors().empty()) problem = log.Errors().front();
    }
    // The preferences are written by every frame: they tell which frame's group was published last.
    int frame = Preferences::GetInt("Counter");
    if (problem.empty() && Preferences::GetString("Echo") != Echo(frame))
        problem = "preferences.json: values of two frames";
    auto never = [](int) { return false; };
    auto expect = [&](const std::string& path, int expected, int alsoAllowed) {
        if (!problem.empty()) return;
        int saved = SavedFrame(path, problem);
        if (problem.empty() && saved != expected && saved != alsoAllowed)
            problem = path + " holds frame " + std::to_string(saved) + " (0: none), not " + std::to_string(expected);
    };
    for (int garden = 0; garden < 3; ++garden) {
        auto writes = [&](int f) { return WritesGarden(garden, f); };
        int expected = garden == 2 ? LastWritten(frame, writes, DeletesGarden2) : LastWritten(frame, writes, never);
        // The delete that opens the next frame is an action of its own, done before that frame's group.
        int alsoAllowed = garden == 2 && DeletesGarden2(frame + 1) ? kAbsent : expected;
        expect(BinarySavingSystem::GardenPath(garden), expected, alsoAllowed);
    }
    int inventory = LastWritten(frame, WritesInventory, never);
    expect(BinarySavingSystem::InventoryPath(), inventory, inventory);
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (problem.empty() && name.find(".tmp.") != std::string::npos)
            problem = name + ": a temporary file outlived the lock";
        if (problem.empty() && name == engine::RenameJournal::kFileName)
            problem = name + ": a journal outlived the lock";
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
