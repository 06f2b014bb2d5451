/*
 * Takes gardens built from the game's own templates through opening, buying, saving and restoring.
 * The fixture sets up a scene with money, a buy screen and an avatar, and MakeGarden joins each
 * garden to its lock zone and to a save adapter on one shared checkpoint. Tests plant, walk and
 * tap, step the engine to let a frame end, then read the saved file back or build the garden again
 * after Restart and NewScene. Where time away counts, the wall clock is fixed and moved by hand.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantItem.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlantSeedItem.h"
#include "game/economy/PlayerMoney.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/frame/DateTimeTool.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenCheckpoint.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
#include "tests/support/GameContentTest.h"

#include <cmath>
#include <string>

using namespace engine;
using namespace game;

namespace {

// Gardens made from the game's own templates, with the buy screen, money and an avatar that walks
// in and out of the lock zones.
class GardenTest : public testing_support::GameContentTest {
protected:
    const GardenSettings* gardenSettings = nullptr;
    const PlantData* carrot = nullptr;
    const PlantData* blueberry = nullptr;
    PlayerMoneySettings moneySettings;
    std::unique_ptr<PlayerMoney> money;
    GardenBuyController* buyScreen = nullptr;
    CharacterController* avatar = nullptr;
    DateTimeTool dateTimeTool;
    // Before the gardens: it outlives their save adapters.
    std::unique_ptr<GardenCheckpoint> checkpoint;
    std::vector<std::unique_ptr<Garden>> gardens;
    // Entry i belongs to garden i. Declared after the gardens and so destroyed before them,
    // because each adapter is built on a garden and on the checkpoint.
    std::vector<std::unique_ptr<GardenDataSaveLoad>> savings;

    void SetUp() override {
        GameContentTest::SetUp();
        Screen::SetSize(1280, 720);
        gardenSettings = Resources::Load<GardenSettings>("Data/Garden/GardenSettings");
        carrot = Resources::Load<PlantData>("Data/PlantsData/Carrot");
        blueberry = Resources::Load<PlantData>("Data/PlantsData/Blueberry");
        moneySettings.MoneyClip = Resources::Load<AudioClip>("Audio/Click");
        ASSERT_NE(gardenSettings, nullptr);
        NewScene();
    }
    // What a start of the game scene builds before its gardens.
    void NewScene() {
        // The old objects go in order of dependence: adapters, then gardens, then the checkpoint
        // that is replaced below. This matters on the second call after a restart, when all three
        // still exist from the first scene.
        savings.clear();
        gardens.clear();
        checkpoint = std::make_unique<GardenCheckpoint>(dateTimeTool);
        GameObject* player = engine->scene().CreateGameObject("Player");
        // Far outside the lock zones, so that entering one takes a walk and a test can return here
        // to leave it.
        player->transform().SetPosition({0, 1, -30});
        avatar = player->AddComponent<CharacterController>();
        money = std::make_unique<PlayerMoney>(moneySettings, player->AddComponent<AudioSource>(),
                                              &player->transform());
        buyScreen = engine->scene().Instantiate<GardenBuyController>(
            *Resources::LoadTemplate("Templates/Garden/GardenBuyController"));
    }
    // The index picks the opened key and the save file, so a second garden with the same index
    // restores what the first one saved. Restoring is finished when this returns: the restart
    // tests read the plants straight away. The reference stays valid while more gardens are added,
    // since the list holds pointers, but NewScene destroys the garden behind it.
    Garden& MakeGarden(int index, int cost, Vector3 at = {}) {
        GameObject* spawn = engine->scene().CreateGameObject("GardenSpawnPoint");
        spawn->transform().SetPosition(at);
        GameObject* model = engine::Instantiate(*gardenSettings->GardenTemplate, &spawn->transform());
        auto* lock =
            engine::Instantiate<GardenLockedTrigger>(*gardenSettings->LockedTrigger, &model->transform());
        gardens.push_back(
            std::make_unique<Garden>(model, lock, nullptr, index, cost, buyScreen, money.get()));
        savings.push_back(std::make_unique<GardenDataSaveLoad>(*gardens.back(), *checkpoint));
        gardens.back()->InitializeSavings(savings.back().get());
        return *gardens.back();
    }
    // Places the avatar directly instead of moving it along a path, then steps the engine so that
    // the zones can notice the entry or exit. Zones between the two points are not touched.
    void WalkTo(Vector3 p) {
        avatar->transform().SetPosition(p);
        Steps(4);
    }
    // Goes through real touch input at the centre of the button, with press and release in
    // separate frames. The position is read at the moment of the call, so a test that has just
    // opened the screen steps on until the slide has ended.
    void TapBuyButton() {
        RectTransform* rect = RectTransform::Of(buyScreen->BuyButton()->gameObject());
        Rect r = rect->screenRect();
        Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        Input::InjectTouch(0, at, TouchPhase::Began);
        engine->Step(0.02f);
        Input::InjectTouch(0, at, TouchPhase::Ended);
        engine->Step(0.02f);
    }
    static PlantSeedItem SeedOf(const PlantData* kind) { return PlantSeedItem(kind->SeedData); }
};

} // namespace

TEST_F(GardenTest, OpeningTable) {
    struct Case {
        int cost;
        bool keyStored;
        bool opened;
    };
    // A garden opens if it is free or if its key is stored; only a priced garden without a key
    // stays locked. The index rises with each case, so a key stored by one case cannot open the
    // next garden.
    const Case cases[] = {{0, false, true}, {50, false, false}, {50, true, true}, {0, true, true}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("cost " + std::to_string(c.cost) + (c.keyStored ? " remembered" : ""));
        // Written before the garden is made, because the key is looked up while it is being built.
        if (c.keyStored) Preferences::SetInt(Garden::OpenedKey(index), 1);
        Garden& g = MakeGarden(index, c.cost);
        EXPECT_EQ(g.Opened(), c.opened);
        // Holds for the free garden without a stored key too: opening it stores the key.
        EXPECT_EQ(Preferences::HasKey(Garden::OpenedKey(index)), c.opened);
        // The lock of an opened garden is inactive, so the search is told to include inactive
        // objects.
        GardenLockedTrigger* lock =
            g.GardenTransform()->gameObject().GetComponentInChildren<GardenLockedTrigger>(true);
        EXPECT_EQ(lock->gameObject().activeSelf(), !c.opened);
        EXPECT_EQ(g.GardenRows().size(), 3u);
        for (const auto& row : g.GardenRows())
            EXPECT_EQ(row->IsGardenOpened(), c.opened);
        ++index;
    }
}

TEST_F(GardenTest, TheOpenedKeyReplacesGardenInTheWholePathButTheFileDoesNot) {
    Application::SetPersistentDataPath("/data/gardens/my-garden");
    // For index 1 every "garden" in the path becomes 1: gardens turns into 1s and my-garden into
    // my-1. The file path below keeps its directory, so the key can't be taken from it unchanged.
    EXPECT_EQ(Garden::OpenedKey(1), "OpenedGarden/data/1s/my-1/1Items.b");
    EXPECT_EQ(BinarySavingSystem::GardenPath(1), "/data/gardens/my-garden/1Items.b");
    Application::SetPersistentDataPath("/data/plots");
    EXPECT_EQ(Garden::OpenedKey(0), "OpenedGarden/data/plots/0Items.b")
        << "elsewhere the key is the file's path";
    // The path is global; it goes back to the test's own folder so that nothing later uses the
    // invented one.
    Application::SetPersistentDataPath(data.path());
}

// The key embeds the data directory's text; the same directory named another way, moved or copied keeps
// what the player bought.
TEST_F(GardenTest, AKeyForItsOwnIndexUnderAnotherDirectoryTextOpensTheGarden) {
    struct Case {
        const char* storedKey;
        bool opened;
    };
    // The index must match as a whole number: 11Items.b ends in the same characters as 1Items.b
    // but belongs to garden 11. The directory in front may be anything.
    const Case cases[] = {
        {"OpenedGarden/home/ann/old-copy/1Items.b", true},
        {"OpenedGarden./c4/1Items.b", true},
        {"OpenedGarden/mnt/backup/1s/1Items.b", true}, // a directory text that held "garden"
        {"OpenedGarden/home/ann/old-copy/11Items.b", false},
        {"OpenedGarden/home/ann/old-copy/2Items.b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedKey);
        // A case that opens the garden also stores the key under the current path, which would
        // open garden 1 in the next case whatever its stored key says.
        Preferences::DeleteAll();
        Preferences::SetInt(c.storedKey, 1);
        Garden& g = MakeGarden(1, 50);
        EXPECT_EQ(g.Opened(), c.opened);
        EXPECT_EQ(Preferences::HasKey(Garden::OpenedKey(1)), c.opened) << "stored under today's text";
    }
}

TEST_F(GardenTest, WalkingIntoTheLockZoneOffersTheGardenAndOneTapPaysOnce) {
    Garden& g = MakeGarden(1, 50);
    // Enough for two purchases at 50, so a second sale would really go through and show as 20
    // instead of 70.
    money->AddMoney(120);
    WalkTo({0, 1, 0});
    EXPECT_TRUE(buyScreen->IsOpened);
    EXPECT_EQ(buyScreen->ServedGarden(), &g);
    Steps(4); // the fade and the slide end
    TapBuyButton();
    EXPECT_TRUE(g.Opened());
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 70);
    EXPECT_TRUE(Preferences::HasKey(Garden::OpenedKey(1)));
    EXPECT_FALSE(buyScreen->IsOpened) << "the screen goes as the garden opens";
    TapBuyButton();
    g.BuyGarden();
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 70) << "an opened garden is not sold twice";
}

TEST_F(GardenTest, TooLittleMoneyBuysNothingAndTheExactPriceLeavesNothing) {
    Garden& g = MakeGarden(1, 50);
    // One short of the price. The coin added later brings the balance to exactly 50 while the
    // screen is still open, so the second tap must look at the current balance.
    money->AddMoney(49);
    WalkTo({0, 1, 0});
    Steps(4);
    TapBuyButton();
    EXPECT_FALSE(g.Opened());
    EXPECT_TRUE(buyScreen->IsOpened) << "the screen stays";
    money->AddMoney(1);
    TapBuyButton();
    EXPECT_TRUE(g.Opened());
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 0);
}

TEST_F(GardenTest, TheScreenServesTheZoneEnteredLastAndOnlyItsExitHidesIt) {
    // Two lock zones that overlap between the gardens.
    Garden& a = MakeGarden(1, 50, {0, 0, 0});
    // The different prices show who was paid for: 200 - 60 leaves 140, while selling the first
    // garden would leave 150.
    Garden& b = MakeGarden(2, 60, {5, 0, 0});
    money->AddMoney(200);
    WalkTo({0, 1, 0});
    WalkTo({2.5f, 1, 0}); // inside both
    EXPECT_EQ(buyScreen->ServedGarden(), &b);
    WalkTo({5, 1, 0}); // out of a's zone only
    EXPECT_TRUE(buyScreen->IsOpened) << "leaving the other zone leaves the screen alone";
    Steps(4);
    TapBuyButton();
    EXPECT_TRUE(b.Opened());
    EXPECT_FALSE(a.Opened()) << "a second entry replaced the button's listener";
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 140);
    // The first garden is still locked, so entering its zone again makes the screen serve it, and
    // the walk away is then the exit that counts.
    WalkTo({0, 1, 0});
    WalkTo({0, 1, -30});
    EXPECT_FALSE(buyScreen->IsOpened) << "leaving the zone it serves hides the screen";
}

TEST_F(GardenTest, SavesNeedTheTutorialRecordAndAnOpenedGarden) {
    Garden& open = MakeGarden(0, 0);
    Garden& locked = MakeGarden(1, 50, {10, 0, 0});
    PlantSeedItem seed = SeedOf(carrot);
    open.GardenRows()[0]->Plant({0, 0.2f, -1.3f}, &avatar->transform(), seed);
    // A step of no length ends the frame, which is when a requested checkpoint is written, without
    // letting anything grow.
    engine->Step(0);
    EXPECT_FALSE(BinarySavingSystem::IsGardenFileExist(0)) << "nothing is written during the first play";
    Preferences::SetInt("Tutorial", 1);
    // The tutorial record exists by now, so only the lock can hold this save back.
    locked.GardenRows()[0]->Plant({10, 0.2f, -1.3f}, &avatar->transform(), seed);
    engine->Step(0);
    EXPECT_FALSE(BinarySavingSystem::IsGardenFileExist(1)) << "a locked garden never saves on row events";
    open.GardenRows()[2]->Plant({1, 0.2f, 1.3f}, &avatar->transform(), seed);
    EXPECT_FALSE(BinarySavingSystem::IsGardenFileExist(0)) << "the checkpoint is built at the end of the frame";
    engine->Step(0);
    ASSERT_TRUE(BinarySavingSystem::IsGardenFileExist(0));
    auto record = BinarySavingSystem::LoadGarden(0);
    ASSERT_TRUE(record);
    // The whole garden is written, not just the row that changed: the empty middle row is listed,
    // and the first row's carrot, planted before saving was allowed, appears as well.
    EXPECT_EQ(record->gardenRowIndex, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(record->gardenPlantsData[0]->PlantNames[0], std::optional<std::string>("Carrot"));
    EXPECT_EQ(record->gardenPlantsData[2]->PlantNames[0], std::optional<std::string>("Carrot"));
    EXPECT_EQ(record->gardenPlantsData[1]->PlantNames.size(), 6u) << "every row has the first row's places";
}

TEST_F(GardenTest, ARestartRestoresKindsPlacesAndCountersPlusTheTimeAway) {
    WallClock::SetFixed(*DateTime::Parse("2026-05-01T10:00:00+02:00"));
    Preferences::SetInt("Tutorial", 1);
    Garden& g = MakeGarden(0, 0);
    PlantSeedItem carrots = SeedOf(carrot), berries = SeedOf(blueberry);
    g.GardenRows()[0]->Plant({-1, 0.2f, -1.3f}, &avatar->transform(), carrots);
    g.GardenRows()[0]->Plant({1, 0.2f, -1.3f}, &avatar->transform(), berries);
    g.GardenRows()[2]->Plant({0.5f, 0.2f, 1.3f}, &avatar->transform(), carrots);
    Steps(4); // scale-in and one second of growth
    // Copied out now because NewScene destroys these plants. The order is the two of row 0, then
    // the one of row 2, which the indexes 0, 1 and 2 below rely on.
    std::vector<float> counters;
    for (int r : {0, 2})
        for (const auto& p : g.GardenRows()[r]->Plants())
            counters.push_back(p->GetGrowTime());
    checkpoint->Save(); // the quit

    // Moved before the garden is rebuilt, since the time away is worked out while it loads.
    WallClock::SetOffsetSeconds(5);
    Restart();
    NewScene();
    Garden& again = MakeGarden(0, 0);
    const auto& row0 = again.GardenRows()[0]->Plants();
    const auto& row2 = again.GardenRows()[2]->Plants();
    ASSERT_EQ(row0.size(), 2u);
    ASSERT_EQ(row2.size(), 1u);
    EXPECT_TRUE(again.GardenRows()[1]->IsRowEmpty());
    EXPECT_EQ(row0[0]->GetPlantData(), carrot);
    EXPECT_EQ(row0[1]->GetPlantData(), blueberry);
    EXPECT_EQ(row0[1]->transform().position(), (Vector3{1, 0.2f, -1.3f}));
    EXPECT_EQ(row2[0]->transform().position(), (Vector3{0.5f, 0.2f, 1.3f}));
    // The stored time is the clock's whole second rounded up: of the 5 s away, 4 count.
    EXPECT_FLOAT_EQ(row0[0]->GetGrowTime(), counters[0] + 4);
    EXPECT_FLOAT_EQ(row0[1]->GetGrowTime(), counters[1] + 4);
    EXPECT_FLOAT_EQ(row2[0]->GetGrowTime(), counters[2] + 4);
}

TEST_F(GardenTest, AClockSetBackGivesNoTimeAway) {
    WallClock::SetFixed(*DateTime::Parse("2026-05-01T10:00:00+02:00"));
    Preferences::SetInt("Tutorial", 1);
    PlantSeedItem carrots = SeedOf(carrot);
    MakeGarden(0, 0).GardenRows()[0]->Plant({0, 0.2f, -1.3f}, &avatar->transform(), carrots);
    Steps(8);
    float counter = gardens[0]->GardenRows()[0]->Plants()[0]->GetGrowTime();
    // A counter of 0 would make the final comparison pass even if the saved growth were lost.
    ASSERT_GT(counter, 0.0f);
    checkpoint->Save();
    // An hour back makes the time away negative. It has to count as zero, or the plant would come
    // back younger than it was saved.
    WallClock::SetOffsetSeconds(-3600);
    Restart();
    NewScene();
    EXPECT_FLOAT_EQ(MakeGarden(0, 0).GardenRows()[0]->Plants()[0]->GetGrowTime(), counter);
}

TEST_F(GardenTest, ARowFullerThanTheFirstRowsCapacityKeepsEveryPlantInTheFile) {
    Preferences::SetInt("Tutorial", 1);
    Garden& g = MakeGarden(0, 0);
    PlantSeedItem carrots = SeedOf(carrot);
    int capacity = g.GardenRows()[0]->GetGardenRowSettings()->Capacity;
    // Plant does not stop at the capacity, so this row ends up with two plants more than it has
    // places. With a capacity of 6, i runs to 7 and the last plant stands at x = 0.5 * 7 - 2 =
    // 1.5.
    for (int i = 0; i < capacity + 2; ++i)
        g.GardenRows()[1]->Plant({0.5f * i - 2, 0.2f, 0}, &avatar->transform(), carrots);
    engine->Step(0);
    auto record = BinarySavingSystem::LoadGarden(0);
    ASSERT_TRUE(record);
    // The first row is empty, yet its arrays still have one entry per place; only a fuller row
    // makes its own arrays longer.
    EXPECT_EQ(record->gardenPlantsData[0]->PlantNames.size(), static_cast<std::size_t>(capacity));
    ASSERT_EQ(record->gardenPlantsData[1]->PlantNames.size(), static_cast<std::size_t>(capacity + 2));
    EXPECT_EQ(record->gardenPlantsData[1]->PlantNames.back(), std::optional<std::string>("Carrot"));
    EXPECT_FLOAT_EQ(record->gardenPlantsData[1]->PlantXPosition.back(), 0.5f * (capacity + 1) - 2);
    Restart();
    NewScene();
    EXPECT_EQ(MakeGarden(0, 0).GardenRows()[1]->Plants().size(), static_cast<std::size_t>(capacity))
        << "a row restores only as many as fit, in saved order";
}

TEST_F(GardenTest, DamagedEntriesAreSkippedWithALineAndTheRestLoads) {
    GardenSaveData record;
    // Three indexes for four blocks of plants: entry 1 names row 7, which a garden of three rows
    // lacks, and entry 3 has no index at all.
    record.gardenRowIndex = {0, 7, 2};
    // Of the nine places only 0 (Carrot) and 5 (Corn) can be restored. Place 1 has an unknown
    // kind, 4, 6 and 7 have a bad z, x and y in turn, and 8 has a bad grow counter.
    GardenPlantsData good;
    // Places outside the world would corrupt the collision world: NaN, and far beyond its extent.
    good.PlantNames = {"Carrot", "Mandrake", std::nullopt, "", "Carrot", "Corn", "Carrot", "Carrot", "Carrot"};
    good.PlantXPosition = {1, 2, 0, 0, 3, 4, 1e36f, 5, 6};
    good.PlantYPosition = {0, 0, 0, 0, 0, 0, 0, -1e37f, 0};
    good.PlantZPosition = {0, 0, 0, 0, NAN, 0, 0, 0, 0};
    good.PlantGrowProgress = {1, 1, 0, 0, 1, 2, 1, 1, NAN};
    // Eight counters against nine names. Entries can no longer be matched up, so the block is
    // refused as a whole and row 2 stays empty, although its first places would be fine.
    GardenPlantsData mismatched = good;
    mismatched.PlantGrowProgress.pop_back();
    record.gardenPlantsData = {good, good, mismatched, good};
    BinarySavingSystem::SaveGarden(0, record);
    Preferences::SetInt("Update0406", 1);
    // Starts listening before the garden is made, because the errors are logged while it loads.
    LogCapture log;
    Garden& g = MakeGarden(0, 0);
    ASSERT_EQ(g.GardenRows()[0]->Plants().size(), 2u);
    EXPECT_EQ(g.GardenRows()[0]->Plants()[0]->transform().position().x, 1.0f);
    EXPECT_EQ(g.GardenRows()[0]->Plants()[1]->GetPlantData()->name(), "Corn");
    EXPECT_TRUE(g.GardenRows()[1]->IsRowEmpty());
    EXPECT_TRUE(g.GardenRows()[2]->IsRowEmpty());
    EXPECT_TRUE(log.ContainsError("Mandrake"));
    EXPECT_TRUE(log.ContainsError("place 4 lies outside the world"));
    EXPECT_TRUE(log.ContainsError("place 6 lies outside the world"));
    EXPECT_TRUE(log.ContainsError("place 7 lies outside the world"));
    EXPECT_TRUE(log.ContainsError("place 8 has a grow counter that is not a number"));
    EXPECT_TRUE(log.ContainsError("row entry 1 names no row"));
    EXPECT_TRUE(log.ContainsError("row entry 2 has arrays of different lengths"));
    EXPECT_TRUE(log.ContainsError("row entry 3 names no row"));
}

TEST_F(GardenTest, AHarvestSavesTheGardenWithoutThePlantAtTheTapAndARemovalToo) {
    Preferences::SetInt("Tutorial", 1);
    Garden& g = MakeGarden(0, 0);
    GardenRow& row = *g.GardenRows()[0];
    PlantSeedItem berries = SeedOf(blueberry), carrots = SeedOf(carrot);
    row.Plant({0, 0.2f, -1.3f}, &avatar->transform(), berries);
    row.Plant({1, 0.2f, -1.3f}, &avatar->transform(), carrots);
    int harvested = 0, removed = 0, grown = 0;
    row.OnHarvested.Subscribe([&] { ++harvested; });
    row.OnRemoved.Subscribe([&] { ++removed; });
    row.OnGrowed.Subscribe([&] { ++grown; });
    Steps(2);
    // Sets each counter to the kind's full duration, so both plants are grown at the next step
    // without waiting for it.
    for (const auto& p : row.Plants())
        p->InitializeGrowTime(p->GetPlantData()->GrowDuration);
    engine->Step(0);
    EXPECT_EQ(grown, 2);
    PlantSeedBase* berry = row.Plants()[0].Get();
    // This kind stays in the row after a harvest and starts again from 0. The file must hold that
    // 0, since the old counter would make the plant ripe again after a restart.
    berry->Harvest();
    engine->Step(0);
    EXPECT_EQ(harvested, 1) << "a kind that regrows in place saves its garden too";
    EXPECT_EQ(row.Plants().size(), 2u);
    auto record = BinarySavingSystem::LoadGarden(0);
    EXPECT_EQ(record->gardenPlantsData[0]->PlantGrowProgress[0], 0.0f)
        << "a restart offers it no second harvest";

    // The carrot goes to the bag at the tap; a quit during its shrink must not find it standing too.
    row.Plants()[1]->Harvest();
    // No step lies between the harvest and this check, so the event has to come from the call
    // itself and not from the end of the shrink.
    EXPECT_EQ(harvested, 2);
    // Long enough for a frame to end and the checkpoint to be written, but shorter than the
    // shrink, so the row still lists the carrot while the file already leaves it out.
    engine->Step(0.1f);
    ASSERT_EQ(row.Plants().size(), 2u) << "still shrinking";
    record = BinarySavingSystem::LoadGarden(0);
    EXPECT_EQ(record->gardenPlantsData[0]->PlantNames[0], std::optional<std::string>("Blueberry"));
    EXPECT_FALSE(record->gardenPlantsData[0]->PlantNames[1].has_value()) << "saved without the carrot";
    Steps(2); // the shrink ends: back to the pool, nothing more to save
    EXPECT_EQ(harvested, 2);
    ASSERT_EQ(row.Plants().size(), 1u);

    // Unlike the harvested carrot, a removed plant leaves the list within the call; only the file
    // has to wait for the end of the frame.
    row.Plants()[0]->RemovePlant();
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(row.IsRowEmpty());
    engine->Step(0);
    record = BinarySavingSystem::LoadGarden(0);
    EXPECT_FALSE(record->gardenPlantsData[0]->PlantNames[0].has_value());
}
