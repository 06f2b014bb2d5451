/*
 * Checks the bag's contents, its events and its save file together. The fixture writes each event
 * into one list of strings, so a test can compare what happened and in which order, with seed
 * counts as they stood at that moment. Changes to the inventory reach the file through the save
 * adapter once the tutorial record exists, and the restart tests read that file into a second
 * inventory with an adapter of its own. The later tests feed in damaged or oversized records and
 * check both what is kept and what is logged.
 */
#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/PlayerInventory.h"
#include "tests/support/GameContentTest.h"

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// An inventory with its save adapter, every event written down in order.
class InventoryTest : public testing_support::GameContentTest {
protected:
    PlayerInventory inventory;
    // Built from a reference to the inventory above, so the inventory has to be declared first:
    // members are constructed in order of declaration and destroyed in reverse.
    PlayerDataSaveLoad savings{inventory};
    std::vector<std::string> events;
    const PlantSeedData* carrotSeed = nullptr;
    const PlantSeedData* cornSeed = nullptr;
    const PlantData* carrot = nullptr;

    void SetUp() override {
        GameContentTest::SetUp();
        carrotSeed = Resources::Load<PlantSeedData>("Data/SeedData/CarrotSeed");
        cornSeed = Resources::Load<PlantSeedData>("Data/SeedData/CornSeed");
        carrot = Resources::Load<PlantData>("Data/PlantsData/Carrot");
        // The listeners are attached before Initialize, so anything restored from a file would be
        // written down as well. The fixed random seed after it makes the drawn plant weights the
        // same on each run.
        Watch(inventory);
        inventory.Initialize(&savings);
        Random::InitState(3);
    }
    // Can be attached to any inventory, and all of them write to the same list. A test that
    // watches a second one clears the list first, to keep the two apart.
    void Watch(PlayerInventory& inv) {
        inv.OnItemAdded.Subscribe(
            [this](const PlantItemRef& i) { events.push_back("item+ " + i->PlantData->name()); });
        inv.OnItemRemoved.Subscribe(
            [this](const PlantItemRef& i) { events.push_back("item- " + i->PlantData->name()); });
        inv.OnSeedAdded.Subscribe(
            [this](const PlantSeedItemRef& s) { events.push_back("seed+ " + Seed(s)); });
        inv.OnSeedUpdated.Subscribe(
            [this](const PlantSeedItemRef& s) { events.push_back("seed= " + Seed(s)); });
        inv.OnSeedRemoved.Subscribe(
            [this](const PlantSeedItemRef& s) { events.push_back("seed- " + Seed(s)); });
    }
    static std::string Seed(const PlantSeedItemRef& s) {
        // The amount is read while the event is raised. A removed stack therefore shows as "seed-
        // CarrotSeed 0", which proves the count had reached zero before the listeners were told.
        return s->Data->name() + " " + std::to_string(s->Amount);
    }
    // A ripe plant of `kind` with its drawn weight.
    PlantSeedBase* RipePlant(const PlantData* kind) {
        auto* plant = engine->scene().Instantiate<PlantSeedBase>(
            *Resources::LoadTemplate("Templates/Plants/PlantSeed"));
        plant->Plant(kind);
        Steps(2);
        // The whole growing time is handed over as already passed, so the plant is ripe without
        // the test having to wait for it. The step of zero length afterwards runs a frame without
        // adding time.
        plant->InitializeGrowTime(kind->GrowDuration);
        engine->Step(0);
        return plant;
    }
    bool FileWritten() const { return BinarySavingSystem::IsInventoryFileExist(); }
};

} // namespace

TEST_F(InventoryTest, SeedStacksGrowShrinkAndLeave) {
    inventory.AddItem(carrotSeed);
    inventory.AddItem(carrotSeed);
    inventory.AddItem(cornSeed);
    ASSERT_EQ(inventory.PlantSeedItems().size(), 2u);
    // A copy of the shared reference, which keeps the stack alive after the inventory has dropped
    // it. The test uses it to look at the emptied stack and to try removing it once more.
    PlantSeedItemRef carrots = inventory.PlantSeedItems()[0];
    EXPECT_EQ(carrots->Amount, 2);
    EXPECT_TRUE(inventory.RemoveItem(carrots));
    EXPECT_TRUE(inventory.RemoveItem(carrots));
    EXPECT_EQ(events,
              (std::vector<std::string>{"seed+ CarrotSeed 1", "seed= CarrotSeed 2", "seed+ CornSeed 1",
                                        "seed= CarrotSeed 1", "seed- CarrotSeed 0"}));
    EXPECT_EQ(inventory.PlantSeedItems().size(), 1u);
    EXPECT_TRUE(carrots->IsAmountZero()) << "whoever still holds the stack sees it empty";

    events.clear();
    EXPECT_FALSE(inventory.RemoveItem(carrots));
    // Corn is in the bag, but this is another object of the same kind. Removal goes by identity
    // and not by kind, so the held corn stack keeps its amount of 1.
    EXPECT_FALSE(inventory.RemoveItem(std::make_shared<PlantSeedItem>(cornSeed)));
    EXPECT_FALSE(inventory.RemoveItem(PlantSeedItemRef()));
    EXPECT_TRUE(events.empty()) << "a stack that is not held changes nothing";
    EXPECT_EQ(carrots->Amount, 0);
    EXPECT_EQ(inventory.PlantSeedItems()[0]->Amount, 1);

    PlantSeedItemRef corn = inventory.PlantSeedItems()[0];
    inventory.AddItem(cornSeed);
    // Clearing the bag also sets the amount of each stack to zero. Code that still holds a chosen
    // stack can then tell that it is used up, even though no single removal was made.
    inventory.RemoveAllSeedItems();
    EXPECT_TRUE(inventory.PlantSeedItems().empty());
    EXPECT_EQ(corn->Amount, 0) << "a chosen stack sold with all the others plants nothing";
}

TEST_F(InventoryTest, HarvestedPlantsAreSeparateItemsPricedWhenMade) {
    PlantSeedBase* first = RipePlant(carrot);
    PlantSeedBase* second = RipePlant(carrot);
    inventory.AddItem(*first);
    inventory.AddItem(*second);
    ASSERT_EQ(inventory.PlantItems().size(), 2u);
    const PlantItemRef& a = inventory.PlantItems()[0];
    EXPECT_EQ(a->PlantWeight, first->GetPlantWeight());
    // The cost is worked out once from the weight and the price per kilo, and the cast drops the
    // fraction: a product of 7.5 is stored as 7.
    EXPECT_EQ(a->PlantCost,
              static_cast<int>(first->GetPlantWeight() * static_cast<float>(carrot->PlantCostPerKilo)));
    // Both plants are of one kind, yet each drew its own weight, so harvested plants cannot be
    // stacked as seeds are.
    EXPECT_NE(inventory.PlantItems()[1]->PlantWeight, a->PlantWeight);

    PlantItemRef kept = inventory.PlantItems()[1];
    // The chosen plant is not the one removed below. The choice is cleared all the same, while the
    // chosen plant itself stays in the bag.
    inventory.CurrentPlantItem = kept;
    EXPECT_TRUE(inventory.RemoveItem(inventory.PlantItems()[0]));
    EXPECT_EQ(inventory.PlantItems(), std::vector<PlantItemRef>{kept});
    EXPECT_EQ(inventory.CurrentPlantItem, nullptr);
    events.clear();
    EXPECT_FALSE(inventory.RemoveItem(std::make_shared<PlantItem>(carrot, 1.0f, 15)));
    EXPECT_FALSE(inventory.RemoveItem(PlantItemRef()));
    EXPECT_TRUE(events.empty()) << "an item that is not held raises nothing";
    inventory.RemoveAllPlantItems();
    EXPECT_EQ(events, (std::vector<std::string>{"item- Carrot"}));
    EXPECT_TRUE(inventory.PlantItems().empty());
}

TEST_F(InventoryTest, NothingIsWrittenWithoutTheTutorialRecordThenEverything) {
    inventory.AddItem(carrotSeed);
    inventory.AddItem(*RipePlant(carrot));
    EXPECT_FALSE(FileWritten());
    Preferences::SetInt("Tutorial", 1);
    // This one add writes the entire bag, including the seed and the plant taken before the record
    // existed. Nothing collected earlier is lost from the file.
    inventory.AddItem(cornSeed);
    ASSERT_TRUE(FileWritten());
    auto record = BinarySavingSystem::LoadPlayerInventory();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->plantItemsNames, (std::vector<std::optional<std::string>>{"Carrot"}));
    EXPECT_EQ(record->seedItemsNames, (std::vector<std::optional<std::string>>{"CarrotSeed", "CornSeed"}));
    EXPECT_EQ(record->seedItemsAmount, (std::vector<std::int32_t>{1, 1}));
}

// The seeds go in before the plant, yet the events of the restored bag start with the plant: the
// loader reads plants first, then seeds in their saved order. The three single carrot seeds come
// back as one stack with two events and not three.
TEST_F(InventoryTest, ARestartRestoresPlantsThenSeedsWithTheirSavedPrices) {
    Preferences::SetInt("Tutorial", 1);
    inventory.AddItem(cornSeed);
    inventory.AddItem(carrotSeed);
    inventory.AddItem(carrotSeed);
    inventory.AddItem(carrotSeed);
    inventory.AddItem(*RipePlant(carrot));
    PlantItemRef item = inventory.PlantItems()[0];
    events.clear();

    Restart();
    PlayerInventory restored;
    // The new inventory gets its own adapter, since the fixture's one is tied to the old bag.
    PlayerDataSaveLoad restoredSavings(restored);
    Watch(restored);
    restored.Initialize(&restoredSavings);
    EXPECT_EQ(events, (std::vector<std::string>{"item+ Carrot", "seed+ CornSeed 1", "seed+ CarrotSeed 1",
                                                "seed= CarrotSeed 3"}))
        << "a saved stack arrives as one add, then one update to its count";
    ASSERT_EQ(restored.PlantItems().size(), 1u);
    // Weight and cost are compared with the old item exactly. The file has to keep the full float,
    // and the saved price is taken over as it is.
    EXPECT_EQ(restored.PlantItems()[0]->PlantWeight, item->PlantWeight);
    EXPECT_EQ(restored.PlantItems()[0]->PlantCost, item->PlantCost);
    ASSERT_EQ(restored.PlantSeedItems().size(), 2u);
    EXPECT_EQ(restored.PlantSeedItems()[1]->Amount, 3);
}

TEST_F(InventoryTest, DamagedEntriesAreSkippedWithALineAndTheRestLoads) {
    PlayerItemsInventoryData record;
    // Names and costs have four entries but weights only three, so the fourth carrot is not read.
    // Mandrake is unknown and is skipped, which leaves the entries at index 0 and 2, with costs 7
    // and 3.
    record.plantItemsNames = {"Carrot", "Mandrake", "Carrot", "Carrot"};
    record.plantItemsWeight = {0.5f, 0.5f, 0.25f};
    record.plantItemsCost = {7, 7, 3, 3};
    record.seedItemsNames = {"CornSeed", "NoSuchSeed", "CarrotSeed", "CarrotSeed", "CornSeed", std::nullopt};
    // Five amounts for six names, so the empty name at the end is not reached. Counts of 0 and
    // 100001 are refused as bad. The last 100000 corn seeds join the 2 already held: 100002 is cut
    // to 100000, and the 2 left over are reported.
    record.seedItemsAmount = {2, 1, 0, 100001, 100000};
    BinarySavingSystem::SavePlayerInventory(record);
    LogCapture log;
    // Called directly because SetUp has already initialised the inventory, at a time when this
    // record had not been written.
    savings.LoadPlayerInventory();
    ASSERT_EQ(inventory.PlantItems().size(), 2u) << "the arrays are read as far as all of them go";
    EXPECT_EQ(inventory.PlantItems()[1]->PlantCost, 3);
    ASSERT_EQ(inventory.PlantSeedItems().size(), 1u);
    EXPECT_EQ(inventory.PlantSeedItems()[0]->Amount, PlayerInventory::kMaxSeedAmount);
    EXPECT_TRUE(log.ContainsError("Mandrake"));
    EXPECT_TRUE(log.ContainsError("NoSuchSeed"));
    EXPECT_TRUE(log.ContainsError("bad count 0"));
    EXPECT_TRUE(log.ContainsError("bad count 100001"));
    EXPECT_TRUE(log.ContainsError("seed stack 4: 2 CornSeed left out, past the bag's 100000 of one kind"));
    EXPECT_TRUE(log.ContainsError("differ in length"));
}

TEST_F(InventoryTest, ABagAtItsBoundsTakesNoMoreAndWritesWhatItReadsBack) {
    Preferences::SetInt("Tutorial", 1);
    // Starts one below the bound, so that the single AddItem further down is the last seed that
    // fits. This tests the exact edge: 99999 still takes one, 100000 takes none.
    inventory.LoadSavedSeedItems(carrotSeed, PlayerInventory::kMaxSeedAmount - 1);
    for (std::size_t i = 0; i < PlayerInventory::kMaxPlantItems; ++i)
        EXPECT_TRUE(inventory.LoadSavedItems(carrot, 0.5f, 7));
    EXPECT_TRUE(inventory.CanTakeSeed(carrotSeed));
    EXPECT_TRUE(inventory.AddItem(carrotSeed));
    EXPECT_FALSE(inventory.CanTakeSeed(carrotSeed)) << "a stack at the bound";
    // The bound counts for each kind of seed on its own, so a full carrot stack does not keep corn
    // out.
    EXPECT_TRUE(inventory.CanTakeSeed(cornSeed));
    EXPECT_FALSE(inventory.CanTakePlant());

    events.clear();
    LogCapture log;
    // A refused add returns false, logs a line and raises no event, so listeners such as a screen
    // do not see a change that was not made.
    EXPECT_FALSE(inventory.AddItem(carrotSeed));
    EXPECT_FALSE(inventory.AddItem(*RipePlant(carrot)));
    EXPECT_TRUE(events.empty()) << "nothing was taken";
    EXPECT_TRUE(log.ContainsError("the bag holds 100000 of Carrot Seed already; the seed was not taken"));
    EXPECT_TRUE(log.ContainsError("the bag holds 1000 plants already; the harvested plant was not taken"));
    EXPECT_EQ(inventory.PlantSeedItems()[0]->Amount, PlayerInventory::kMaxSeedAmount);
    EXPECT_EQ(inventory.PlantItems().size(), PlayerInventory::kMaxPlantItems);

    // An add that succeeds, so the full bag is written together with the new corn. Clearing the
    // log afterwards leaves only the lines that the restore itself causes.
    inventory.AddItem(cornSeed);
    log.Clear();
    Restart();
    PlayerInventory restored;
    PlayerDataSaveLoad restoredSavings(restored);
    restored.Initialize(&restoredSavings);
    // GoogleTest evaluates the streamed part only when the check fails. There is then at least one
    // error, so front() is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    ASSERT_EQ(restored.PlantSeedItems().size(), 2u);
    EXPECT_EQ(restored.PlantSeedItems()[0]->Amount, PlayerInventory::kMaxSeedAmount);
    EXPECT_EQ(restored.PlantItems().size(), PlayerInventory::kMaxPlantItems);
}

TEST_F(InventoryTest, RestoringTakesOneStepPerEntryHeldToTheBounds) {
    // Summed, these stacks would pass a 32-bit count; one by one, they took minutes.
    PlayerItemsInventoryData record;
    // 21475 stacks of 100000 make 2,147,500,000, just above 2,147,483,647, the largest signed
    // 32-bit number. The first stack alone fills the bag, so the other 21474 have to be turned
    // away without being added up.
    record.seedItemsNames.assign(21475, "CarrotSeed");
    record.seedItemsAmount.assign(21475, 100000);
    // Corn comes after all the full carrot stacks, which shows that the loader goes on to the end
    // and does not stop at the first stack that no longer fits.
    record.seedItemsNames.push_back("CornSeed");
    record.seedItemsAmount.push_back(3);
    record.plantItemsNames.assign(PlayerInventory::kMaxPlantItems + 5, "Carrot");
    record.plantItemsWeight.assign(PlayerInventory::kMaxPlantItems + 5, 0.5f);
    record.plantItemsCost.assign(PlayerInventory::kMaxPlantItems + 5, 7);
    BinarySavingSystem::SavePlayerInventory(record);
    LogCapture log;
    savings.LoadPlayerInventory();
    std::vector<std::string> seedEvents;
    // rfind with position 0 matches only at the start of the string, so this keeps the seed events
    // and drops those of the 1000 restored plants.
    for (const std::string& e : events)
        if (e.rfind("seed", 0) == 0) seedEvents.push_back(e);
    // The 21474 rejected stacks raise no event: carrots arrive as one add and one update, exactly
    // like the small corn stack.
    EXPECT_EQ(seedEvents, (std::vector<std::string>{"seed+ CarrotSeed 1", "seed= CarrotSeed 100000",
                                                    "seed+ CornSeed 1", "seed= CornSeed 3"}));
    EXPECT_EQ(inventory.PlantItems().size(), PlayerInventory::kMaxPlantItems);
    EXPECT_TRUE(log.ContainsError("5 plant items past the bag's 1000 left out"));
    EXPECT_TRUE(
        log.ContainsError("seed stack 1: 100000 CarrotSeed left out, past the bag's 100000 of one kind"));
    // Of the 21474 rejected stacks, ten are named one by one and the remaining 21464 are summed up
    // in this line. With the one line for the plants that makes 12, the limit checked next.
    EXPECT_TRUE(log.ContainsError("21464 more entries skipped"));
    EXPECT_LE(log.Errors().size(), 12u) << "a few lines, not one per entry";
}
