/*
 * Tests the saving of inventory, skin and garden records as files in the persistent data
 * directory, with good, missing, damaged, foreign, oversized and unreachable files. Saves are
 * handed to a writer thread, yet a load or an existence check straight after a save already sees
 * it; Files::Flush is needed where a test looks at the disk itself or counts write errors. A load
 * that finds a file it cannot read moves it to a ".bad" name, and where that is impossible the
 * file is left alone for the run, later saves included.
 */
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/frame/SaveRecordCodec.h"
#include "tests/engine/serialization/NrbfTestFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/KeptCopyNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Files;
using Bytes = std::vector<std::uint8_t>;

class BinarySavingSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number and the test's name keep simultaneous runs apart. The saving functions
        // take no directory, so SetPersistentDataPath is what points them here.
        std::random_device random;
        _dir = fs::temp_directory_path() / ("garden-saves-" + std::to_string(random()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
        engine::Application::SetPersistentDataPath(_dir.string());
    }
    void TearDown() override {
        Files::Flush(); // saves go through the writer thread; none may land after the directory is gone
        // The error_code form reports a failed removal instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    std::string Path(const std::string& name) const { return (_dir / name).string(); }

    fs::path _dir;
};

GardenSaveData TwoRowGarden(float growProgress) {
    GardenSaveData garden;
    garden.gardenRowIndex = {0, 1};
    GardenPlantsData row;
    // Sizes the arrays first; the writes to index 0 below need the elements to exist. Slots 1 and
    // 2 stay as this call leaves them.
    row.SetMassiveLength(3);
    row.PlantNames[0] = "Carrot";
    row.PlantXPosition[0] = 1.5f;
    row.PlantGrowProgress[0] = growProgress;
    garden.gardenPlantsData = {row, row};
    return garden;
}

TEST_F(BinarySavingSystemTest, SavesEachRecordUnderItsNameAndLoadsItBack) {
    PlayerItemsInventoryData inventory{{"Carrot"}, {0.25f}, {5}, {"CarrotSeed", "TomatoSeed"}, {3, 1}};
    // The null name must come back as null and not as an empty text.
    PlayerSkinSaveData skins{{"Default", "Farmer", std::nullopt}, "Farmer"};
    GardenSaveData garden = TwoRowGarden(12.5f);

    BinarySavingSystem::SavePlayerInventory(inventory);
    BinarySavingSystem::SavePlayerSkin(skins);
    BinarySavingSystem::SaveGarden(2, garden);

    EXPECT_TRUE(Files::Exists(Path("inventoryItems.b")));
    EXPECT_TRUE(Files::Exists(Path("playerSkin.b")));
    EXPECT_TRUE(Files::Exists(Path("2Items.b")));
    EXPECT_TRUE(BinarySavingSystem::IsInventoryFileExist());
    EXPECT_TRUE(BinarySavingSystem::IsPlayerSkinFileExist());
    EXPECT_TRUE(BinarySavingSystem::IsGardenFileExist(2));
    EXPECT_FALSE(BinarySavingSystem::IsGardenFileExist(0));
    EXPECT_EQ(BinarySavingSystem::LoadPlayerInventory(), inventory);
    EXPECT_EQ(BinarySavingSystem::LoadPlayerSkin(), skins);
    EXPECT_EQ(BinarySavingSystem::LoadGarden(2), garden);
}

TEST_F(BinarySavingSystemTest, SavingTwiceLeavesExactlyTheSecondRecord) {
    GardenSaveData first = TwoRowGarden(1.0f);
    // Six row indices against two make the first file the longer one, so a tail left behind by the
    // second save would show in the byte comparison.
    first.gardenRowIndex = {0, 1, 2, 3, 4, 5};
    GardenSaveData second = TwoRowGarden(2.0f);
    BinarySavingSystem::SaveGarden(0, first);
    BinarySavingSystem::SaveGarden(0, second);
    std::string error;
    EXPECT_EQ(Files::ReadBytes(Path("0Items.b")), SaveRecordCodec::Encode(second, error));
    EXPECT_EQ(BinarySavingSystem::LoadGarden(0), second);
}

TEST_F(BinarySavingSystemTest, AnEmptyInventoryLoadsWithFiveEmptyArrays) {
    BinarySavingSystem::SavePlayerInventory({});
    auto loaded = BinarySavingSystem::LoadPlayerInventory();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, PlayerItemsInventoryData{});
}

TEST_F(BinarySavingSystemTest, AMissingFileLoadsAsNullWithItsLine) {
    engine::LogCapture log;
    EXPECT_FALSE(BinarySavingSystem::LoadPlayerInventory());
    EXPECT_FALSE(BinarySavingSystem::LoadPlayerSkin());
    EXPECT_FALSE(BinarySavingSystem::LoadGarden(1));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Save file not found in " + Path("inventoryItems.b"),
                                                      "Save file not found in " + Path("playerSkin.b"),
                                                      "Save file not found in " + Path("1Items.b")}));
}

TEST_F(BinarySavingSystemTest, AnUnreadableFileIsLoggedKeptAsBadAndTreatedAsAbsent) {
    std::string error;
    Bytes golden =
        SaveRecordCodec::Encode(PlayerItemsInventoryData{{"Carrot"}, {1.0f}, {2}, {}, {}}, error).value();
    // The first half of a valid file: it starts like a real record and ends too early.
    Bytes cut(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(golden.size() / 2));
    Bytes garbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    const std::vector<Bytes> damagedFiles = {Bytes{}, cut, garbage};
    // Each damaged file gets a name of its own: an earlier kept copy is never written over.
    const char* keptAs[] = {"inventoryItems.b.bad", "inventoryItems.b.bad.1", "inventoryItems.b.bad.2"};
    for (std::size_t i = 0; i < damagedFiles.size(); ++i) {
        // Each round puts a new file in place, because the load moves the damaged one away to its
        // kept name.
        ASSERT_TRUE(Files::WriteAtomic(Path("inventoryItems.b"), damagedFiles[i]));
        engine::LogCapture log;
        EXPECT_FALSE(BinarySavingSystem::LoadPlayerInventory());
        EXPECT_EQ(log.Errors(),
                  (std::vector<std::string>{"Save file could not be read: " + Path("inventoryItems.b")}));
        EXPECT_FALSE(BinarySavingSystem::IsInventoryFileExist());
    }
    // Checked after the last round, so a kept copy that a later round had replaced would be
    // noticed.
    for (std::size_t i = 0; i < damagedFiles.size(); ++i)
        EXPECT_EQ(Files::ReadBytes(Path(keptAs[i])), damagedFiles[i]) << keptAs[i];
    // The next save starts afresh beside the kept files.
    BinarySavingSystem::SavePlayerInventory({});
    EXPECT_TRUE(BinarySavingSystem::LoadPlayerInventory());
    EXPECT_TRUE(Files::Exists(Path("inventoryItems.b.bad")));
}

TEST_F(BinarySavingSystemTest, AFileThatCannotBeOpenedIsReportedAndNeverWrittenOver) {
    // A directory in the file's place stands for any file that is there but out of reach (root, who
    // runs the tests, reads past permissions).
    fs::create_directories(Path("1Items.b/inside"));
    engine::LogCapture log;
    EXPECT_FALSE(BinarySavingSystem::LoadGarden(1));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.ContainsError("Save file could not be opened: " + Path("1Items.b")));
    EXPECT_TRUE(log.ContainsError("left as it is"));
    // Neither the save nor the delete may touch what could not be opened. The flush lets a queued
    // write fail before the errors are counted, and the count stays at the one from the load.
    BinarySavingSystem::SaveGarden(1, TwoRowGarden(1.0f));
    BinarySavingSystem::DeleteGardenSaves();
    Files::Flush();
    EXPECT_EQ(log.Errors().size(), 1u) << "no attempt to write it";
    EXPECT_TRUE(fs::is_directory(Path("1Items.b/inside")));
    // Unlike a damaged file, it is not moved aside.
    EXPECT_FALSE(fs::exists(Path("1Items.b.bad")));
}

TEST_F(BinarySavingSystemTest, AnOversizedFileIsRefusedBeforeItIsRead) {
    // Sparse: a gigabyte on paper, nothing on disk; reading it whole would take that much memory.
    {
        // The temporary stream closes at the end of this statement, so the file is resized with
        // its one byte already written.
        std::ofstream(Path("0Items.b")).put('x');
        fs::resize_file(Path("0Items.b"), std::uintmax_t{1} << 30);
    }
    engine::LogCapture log;
    EXPECT_FALSE(BinarySavingSystem::LoadGarden(0));
    EXPECT_TRUE(log.ContainsError("Save file could not be read: " + Path("0Items.b")));
    EXPECT_TRUE(log.Contains("larger than"));
    // The full size shows that the file was moved whole.
    EXPECT_EQ(fs::file_size(Path("0Items.b.bad")), std::uintmax_t{1} << 30);
}

TEST_F(BinarySavingSystemTest, AFileOfAnotherRecordClassIsLoggedAndKeptAsBad) {
    const Bytes skins = engine::test::NrbfFixture("skins_partial.b");
    // The bytes form a valid stream, but of a skin record; being well formed is not enough for the
    // inventory to accept it.
    ASSERT_TRUE(Files::WriteAtomic(Path("inventoryItems.b"), skins));
    engine::LogCapture log;
    EXPECT_FALSE(BinarySavingSystem::LoadPlayerInventory());
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Save file could not be read: " + Path("inventoryItems.b")}));
    EXPECT_TRUE(log.Contains("holds a PlayerSkinSaveData record, not a PlayerItemsInventoryData"));
    EXPECT_FALSE(BinarySavingSystem::IsInventoryFileExist());
    EXPECT_EQ(Files::ReadBytes(Path("inventoryItems.b.bad")), skins);
    // Files written under the golden module name load like the game's own.
    ASSERT_TRUE(Files::WriteAtomic(Path("playerSkin.b"), engine::test::NrbfFixture("skins_shared_ref.b")));
    auto skinsRecord = BinarySavingSystem::LoadPlayerSkin();
    ASSERT_TRUE(skinsRecord);
    EXPECT_EQ(skinsRecord->LastSkinDataName, "Farmer");
}

// With every kept name taken, a damaged or foreign file is left as it is for the run: the save that
// follows a load (a garden writes its file again at once) does not replace it.
TEST_F(BinarySavingSystemTest, AFileThatCannotBeKeptIsNotWrittenThisRun) {
    // One damaged file and one foreign record; the loop's garden number also picks the file.
    const Bytes files[] = {{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'},
                           engine::test::NrbfFixture("skins_partial.b")};
    for (int garden = 0; garden < 2; ++garden) {
        const std::string path = Path(std::to_string(garden) + "Items.b");
        ASSERT_TRUE(Files::WriteAtomic(path, files[garden]));
        // With no free name left, the load cannot move the file, which gives the second error. The
        // save below then has to skip the file without adding a third.
        testing_support::TakeEveryKeptCopyName(path);
        engine::LogCapture log;
        EXPECT_FALSE(BinarySavingSystem::LoadGarden(garden));
        EXPECT_TRUE(log.ContainsError("Save file could not be read: " + path));
        EXPECT_TRUE(log.ContainsError("Could not keep " + path + ": too many kept copies beside it; it is left "
                                      "as it is and not written this run"));
        BinarySavingSystem::SaveGarden(garden, TwoRowGarden(1.0f));
        Files::Flush();
        EXPECT_EQ(Files::ReadBytes(path), files[garden]);
        EXPECT_EQ(log.Errors().size(), 2u) << "no attempt to write it";
    }
}

TEST_F(BinarySavingSystemTest, DeleteGardenSavesRemovesGardensZeroToThreeOnly) {
    // Garden 2 is left out, so the delete meets a missing file. The name for 12 ends in
    // "2Items.b", which a loose match on the name would catch.
    for (int garden : {0, 1, 3, 4, 12})
        BinarySavingSystem::SaveGarden(garden, TwoRowGarden(0.0f));
    EXPECT_TRUE(Files::Exists(Path("12Items.b")));
    engine::LogCapture log;
    BinarySavingSystem::DeleteGardenSaves();
    for (int garden : {0, 1, 2, 3})
        EXPECT_FALSE(BinarySavingSystem::IsGardenFileExist(garden)) << garden;
    EXPECT_TRUE(BinarySavingSystem::IsGardenFileExist(4));
    EXPECT_TRUE(BinarySavingSystem::IsGardenFileExist(12));
    BinarySavingSystem::DeleteGardenSaves(); // none of the four present
    BinarySavingSystem::DeletePlayerInventorySaves();
    BinarySavingSystem::DeletePlayerSkinSaves();
    // Deleting files that are absent is no error and writes no line of any kind.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BinarySavingSystemTest, ARefusedWriteIsLoggedAndLeavesTheOldFileWhole) {
    PlayerSkinSaveData old{{"Default"}, "Default"};
    BinarySavingSystem::SavePlayerSkin(old);
    Files::Flush();
    engine::LogCapture log;
    {
        // The old record is on disk by now. Flushing inside this scope makes the writer run while
        // the limit holds, and the scope ends before the checks.
        testing_support::FileSizeLimit fullDisk(4);
        BinarySavingSystem::SavePlayerSkin(PlayerSkinSaveData{{"Default", "Farmer"}, "Farmer"});
        Files::Flush();
    }
    EXPECT_EQ(log.Errors().size(), 1u);
    // The refused record must not be served in place of what the file holds.
    EXPECT_EQ(BinarySavingSystem::LoadPlayerSkin(), old);
    for (const auto& entry : fs::directory_iterator(_dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "the temporary file goes";
}

TEST_F(BinarySavingSystemTest, ARecordThatCouldNotBeReadBackIsNotWritten) {
    PlayerSkinSaveData old{{"Default"}, "Default"};
    BinarySavingSystem::SavePlayerSkin(old);
    engine::LogCapture log;
    // The literal is split because a hex escape takes in all hex digits that follow, and the "e"
    // of "er" is one. The byte 0xff occurs in no UTF-8 text, so encoding fails before anything is
    // written.
    BinarySavingSystem::SavePlayerSkin(PlayerSkinSaveData{{"Default"},
                                                          "Farm\xff"
                                                          "er"});
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Save file not written: " + Path("playerSkin.b") +
                                                      ": string is not UTF-8"}));
    EXPECT_EQ(BinarySavingSystem::LoadPlayerSkin(), old);
}

TEST_F(BinarySavingSystemTest, SavingCreatesAMissingDataDirectory) {
    // None of the three levels exists, so the save has to create them all. They lie under _dir and
    // go with it in TearDown.
    engine::Application::SetPersistentDataPath(Path("not/yet/there"));
    BinarySavingSystem::SavePlayerSkin(PlayerSkinSaveData{{}, std::nullopt});
    auto skins = BinarySavingSystem::LoadPlayerSkin();
    ASSERT_TRUE(skins);
    EXPECT_FALSE(skins->LastSkinDataName);
}

} // namespace
} // namespace game
