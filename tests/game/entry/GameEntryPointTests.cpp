/*
 * Runs the whole Play scene through the engine and checks what its entry point sets up: the tick
 * loop, time scale, navigation mesh, gardens, shop and sell point, and the growth of plants while
 * the game was closed. A requested scene load takes place in the following Step, so the tests
 * write preferences and garden files first, request the load, step once and then look at the new
 * scene. Garden files, the "LastLaunchTime" key and the growth counters in the scene are checked
 * against one another, with WallClock fixed where time matters.
 */
#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WallClock.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/entry/GameEntryPoint.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
#include "tests/support/GameContentTest.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <set>

using namespace engine;
using namespace game;

namespace {

// The game's own content with the Play scene loaded in a fresh data directory.
class PlaySceneTest : public testing_support::GameContentTest {
protected:
    void SetUp() override {
        GameContentTest::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests may
        // take the scene as loaded.
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
    }
};

} // namespace

TEST_F(PlaySceneTest, StartUpBuildsTheTickLoopAndQuitStoresTheTime) {
    auto* entry = engine->scene().FindObjectOfType<GameEntryPoint>();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->GetUpdateSystem(), nullptr);
    EXPECT_EQ(entry->GetUpdateSystem()->transform().position(), Vector3::zero());
    engine->Step(1.0f / 90);
    EXPECT_FALSE(Preferences::HasKey("LastLaunchTime")) << "nothing writes it before the quit";
    engine->Quit();
    EXPECT_TRUE(Preferences::HasKey("LastLaunchTime"));
}

TEST_F(PlaySceneTest, LeavingTheSceneRestoresTheTimeScale) {
    auto* entry = engine->scene().FindObjectOfType<GameEntryPoint>();
    entry->CurrentTimeScale = 3;
    entry->TestTimeScale();
    EXPECT_EQ(Time::timeScale(), 3.0f);
    engine->RequestSceneLoad("Start");
    // The load happens inside this step, and leaving the old scene puts the scale back from 3 to
    // 1.
    engine->Step(1.0f / 90);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PlaySceneTest, TheNavigationMeshIsBuiltOnceAtStartWithOrWithoutTheTutorialRecord) {
    // Without "Tutorial" the start-up builds it for the tutorial; the first scene had no record.
    auto* entry = engine->scene().FindObjectOfType<GameEntryPoint>();
    EXPECT_EQ(entry->NavMeshBuilds(), 1);
    Preferences::SetInt("Tutorial", 1);
    engine->RequestSceneLoad("Play");
    engine->Step(1.0f / 90);
    // The reload made a new entry point, so it is looked up again; its count of 1 stands for this
    // load alone.
    entry = engine->scene().FindObjectOfType<GameEntryPoint>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->NavMeshBuilds(), 1) << "with the record, the tutorial-finished step builds it";
}

namespace {

// Looks the object up on each call because a scene load replaces it. Callers use the result
// unchecked, so the Play scene must be loaded.
GameEntryPoint* Entry(Engine& engine) {
    return engine.scene().FindObjectOfType<GameEntryPoint>();
}

// Garden 0's file with one carrot in its first row.
void WriteGardenZero() {
    // The plant arrays run in parallel: index 0 in each describes the same carrot.
    GardenPlantsData row;
    row.PlantNames = {"Carrot"};
    row.PlantXPosition = {-9};
    row.PlantYPosition = {0.2f};
    row.PlantZPosition = {4.7f};
    row.PlantGrowProgress = {3};
    BinarySavingSystem::SaveGarden(0, GardenSaveData{{0}, {row}});
}

std::size_t PlantsInGardenZero(Engine& engine) {
    return Entry(engine)->Gardens()[0]->GardenRows()[0]->Plants().size();
}

} // namespace

TEST_F(PlaySceneTest, FourGardensStandTheFirstOneFree) {
    const auto& gardens = Entry(*engine)->Gardens();
    ASSERT_EQ(gardens.size(), 4u);
    EXPECT_TRUE(gardens[0]->Opened());
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(gardens[i]->Opened()) << i;
        EXPECT_GT(gardens[i]->GardenCost(), gardens[i - 1]->GardenCost()) << "each garden costs more";
        EXPECT_EQ(gardens[i]->CurrentGardenIndex(), i);
    }
    EXPECT_TRUE(Preferences::HasKey(Garden::OpenedKey(0)));
    EXPECT_TRUE(Preferences::HasKey("Update0406"));
    EXPECT_NE(Entry(*engine)->GetGardenBuyController(), nullptr);
}

TEST_F(PlaySceneTest, GardenFilesGoBeforeAnyGardenLoadsThem) {
    Preferences::SetInt("Tutorial", 1);
    WriteGardenZero();
    engine->RequestSceneLoad("Play");
    engine->Step(1.0f / 90);
    EXPECT_EQ(PlantsInGardenZero(*engine), 1u) << "an installation that has purged once keeps its gardens";

    // Without this key the start-up purges the garden files. The carrot is written again before
    // the load, so a count of 0 shows that the purge ran ahead of the loading.
    Preferences::DeleteKey("Update0406");
    WriteGardenZero();
    engine->RequestSceneLoad("Play");
    engine->Step(1.0f / 90);
    EXPECT_EQ(PlantsInGardenZero(*engine), 0u) << "the one-time purge";
    EXPECT_TRUE(Preferences::HasKey("Update0406"));

    WriteGardenZero();
    // The key is present again by now, so this switch alone removes the file. It is static and
    // outlasts the scene, hence the reset after the step; left on, later starts would lose their
    // gardens too.
    GameEntryPoint::DeleteGardenSavesAtStart(true);
    engine->RequestSceneLoad("Play");
    engine->Step(1.0f / 90);
    GameEntryPoint::DeleteGardenSavesAtStart(false);
    EXPECT_EQ(PlantsInGardenZero(*engine), 0u) << "the run starts with fresh gardens";
    EXPECT_FALSE(BinarySavingSystem::IsGardenFileExist(0));
}

TEST_F(PlaySceneTest, TheShopOffersTheWholeCatalogueAndTheSellPointStands) {
    GameEntryPoint* entry = Entry(*engine);
    ShopPoint* shop = entry->GetShopPoint();
    ASSERT_NE(shop, nullptr);
    std::set<const PlantSeedData*> offered;
    for (const ShopItem* item : shop->ShopItems())
        offered.insert(item->PlantSeedData);
    // Compares asset pointers, so an item must refer to the very catalogue object. The check runs
    // one way: each seed asset has to be offered, while further shop items would pass.
    for (const Asset* seed : ContentDatabase::Instance().AssetsIn(SeedDataFolder))
        EXPECT_TRUE(offered.contains(dynamic_cast<const PlantSeedData*>(seed))) << seed->name();
    ASSERT_NE(entry->GetSellPoint(), nullptr);
    PlayerUIController* hud = entry->GetPlayerUIController();
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(hud->ShopsParent()->gameObject().GetComponentInChildren<ShopPoint_UI>(true), nullptr);
    EXPECT_NE(hud->ShopsParent()->gameObject().GetComponentInChildren<SellPoint_UI>(true), nullptr);
}

namespace {

// Garden `index`'s file with one carrot at the front of its first row.
void WriteGarden(int index, float counter) {
    // The x position moves by 6 per garden: -9 for garden 0, -3 for garden 1.
    GardenPlantsData row;
    row.PlantNames = {"Carrot"};
    row.PlantXPosition = {-9.0f + 6 * index};
    row.PlantYPosition = {0.2f};
    row.PlantZPosition = {4.7f};
    row.PlantGrowProgress = {counter};
    BinarySavingSystem::SaveGarden(index, GardenSaveData{{0}, {row}});
}

// Reads the file, not the scene. It gives -1 when no record can be loaded or the first row is
// null; a row that exists must hold at least one plant.
float SavedCounter(int index) {
    auto record = BinarySavingSystem::LoadGarden(index);
    return record && record->gardenPlantsData[0] ? record->gardenPlantsData[0]->PlantGrowProgress[0] : -1;
}

float LiveCounter(Engine& engine, int index) {
    return Entry(engine)->Gardens()[index]->GardenRows()[0]->Plants()[0]->GetGrowTime();
}

} // namespace

// The gardens' counters and "LastLaunchTime" are one checkpoint: a start after any exit adds the time away
// once, and every garden reads it before it is written again.
TEST_F(PlaySceneTest, EveryGardenGetsTheTimeAwayOnceWhateverTheLastExit) {
    const DateTime start = *DateTime::Parse("2026-05-01T10:00:00+02:00");
    WallClock::SetFixed(start);
    Preferences::SetInt("Tutorial", 1);
    Preferences::SetString("LastLaunchTime", start.AddSeconds(-100).ToText());
    WriteGarden(0, 3);
    WriteGarden(1, 5); // a locked garden's file is restored and kept too
    engine->RequestSceneLoad("Play");
    // A step of 0 seconds loads the scene without adding play time, so the counters show the time
    // away alone: 3 + 100 = 103 and 5 + 100 = 105.
    engine->Step(0);
    EXPECT_FLOAT_EQ(LiveCounter(*engine, 0), 103);
    EXPECT_FLOAT_EQ(LiveCounter(*engine, 1), 105) << "the first garden's save came after the second's load";
    EXPECT_FLOAT_EQ(SavedCounter(0), 3) << "written at the end of the frame, not during start-up";
    engine->Step(0);
    EXPECT_FLOAT_EQ(SavedCounter(0), 103);
    EXPECT_FLOAT_EQ(SavedCounter(1), 105);
    EXPECT_EQ(Preferences::GetString("LastLaunchTime"), start.AddSeconds(1).ToText());

    // Killed: no quit. Ten seconds later the time away counts from the checkpoint, not from the old quit.
    WallClock::SetFixed(start.AddSeconds(10));
    // The checkpoint was stored as start + 1 second, so at start + 10 the time away is 9 seconds:
    // 103 + 9 = 112 and 105 + 9 = 114. Counting from the old quit would add 110 instead.
    Restart();
    ASSERT_TRUE(engine->LoadSceneNow("Play"));
    EXPECT_FLOAT_EQ(LiveCounter(*engine, 0), 112);
    EXPECT_FLOAT_EQ(LiveCounter(*engine, 1), 114);
}

TEST_F(PlaySceneTest, PauseAndQuitSaveTheGrowthOfPlayWithTheTime) {
    WallClock::SetFixed(*DateTime::Parse("2026-05-01T10:00:00+02:00"));
    Preferences::SetInt("Tutorial", 1);
    WriteGarden(0, 3);
    engine->RequestSceneLoad("Play");
    // Loads the scene with no play time, so the growth measured below comes from the next twenty
    // steps.
    Steps(1, 0);
    Steps(20); // five seconds of play
    float grown = LiveCounter(*engine, 0);
    ASSERT_GT(grown, 6.0f);
    EXPECT_LT(SavedCounter(0), grown) << "growth alone saves nothing";
    engine->SendApplicationPause(true);
    EXPECT_FLOAT_EQ(SavedCounter(0), grown);
    engine->SendApplicationPause(false);
    // Moves the wall clock on by 30 seconds, apart from play time. The eight steps do not advance
    // it, and the stored time is 10:00:00 + 30 + 1 = 10:00:31.
    WallClock::SetOffsetSeconds(30);
    Steps(8);
    grown = LiveCounter(*engine, 0);
    engine->Quit();
    EXPECT_FLOAT_EQ(SavedCounter(0), grown);
    EXPECT_EQ(Preferences::GetString("LastLaunchTime"), "2026-05-01T10:00:31+02:00");
}

// Damaged or unreadable preferences lack every key, "Update0406" too; that is no old installation to clean.
TEST_F(PlaySceneTest, PreferencesNotReadWholeNeverPurgeTheGardens) {
    const std::string prefs = data.File(Preferences::FileName);
    // Two ways to make the preferences unreadable: JSON that breaks off, and a directory in the
    // file's place.
    const std::function<void()> spoil[] = {
        [&] { Files::WriteAtomic(prefs, std::string("{\"Tutorial\": ")); },
        [&] { std::filesystem::create_directories(prefs + "/inside"); },
    };
    for (const auto& how : spoil) {
        // What the last round's scene still had the writer publish lands before the file is spoiled again.
        Files::Flush();
        // Forgets the keys in memory as well; remove_all then clears either kind of leftover, the
        // file or the directory tree.
        Preferences::Reset();
        std::filesystem::remove_all(prefs);
        WriteGarden(0, 3);
        how();
        LogCapture log;
        Preferences::Load(data.path());
        ASSERT_FALSE(Preferences::ReadWhole());
        engine->RequestSceneLoad("Play");
        engine->Step(0);
        EXPECT_EQ(PlantsInGardenZero(*engine), 1u);
        EXPECT_TRUE(BinarySavingSystem::IsGardenFileExist(0));
        EXPECT_TRUE(log.Contains("the garden files are kept"));
    }
    // Pending writes are flushed first so that none brings the path back after the removal.
    Files::Flush();
    std::filesystem::remove_all(prefs);
}
