// The guided first play-through on the game's own Play scene, opened without the "Tutorial" record: the
// step table, each step's own marker, harvests of both kinds, a plant lost before its harvest, the sale, the
// end (record, saves, hands, listeners) and the content that refuses too few markers.
#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Analytics.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Button.h"
#include "game/entry/GameEntryPoint.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
#include "game/tutorial/TutorialController.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/GameContentTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace game;
using Step = TutorialController::Step;

namespace {

// The tests play as the screens and tools would, through the helpers below, and judge by three
// views: the current step, what Shown() lists and what TutorialEvents() finds recorded. A fresh
// play-through is one OpenPlay(), so a test with several cases calls it again for each.
class TutorialTest : public testing_support::GameContentTest {
protected:
    // The recorder writes straight into this vector, so the vector has to outlive it; TearDown()
    // takes the recorder out before the fixture goes.
    std::vector<std::string> events;
    GameEntryPoint* entry = nullptr;
    TutorialController* tutorial = nullptr;
    PlayerBehaviour* player = nullptr;

    void SetUp() override {
        GameContentTest::SetUp();
        Analytics::SetInstance(std::make_unique<services_testing::RecordingAnalytics>(events));
        OpenPlay();
        ASSERT_NE(tutorial, nullptr);
    }
    // The game scene as a first play-through opens it.
    void OpenPlay() {
        // A "Tutorial" record would make the scene open without a tutorial, so the records go
        // before the load. The events are cleared with them, or a second case would count those of
        // the first.
        Preferences::DeleteAll();
        events.clear();
        // The request is carried out by the next Step(), so the entry object can be looked up only
        // after it. The last step gives the new scene a frame of its own.
        engine->RequestSceneLoad("Play");
        engine->Step(1.0f / 90);
        entry = engine->scene().FindObjectOfType<GameEntryPoint>();
        tutorial = entry->GetTutorialController();
        player = entry->GetPlayerBehaviour();
        engine->Step(1.0f / 90);
    }
    void TearDown() override {
        GameContentTest::TearDown();
        Analytics::Reset();
    }

    // Frames of no time until the level's background build is in, however slow the machine.
    void WaitForTheMesh() {
        auto* surface = engine->scene().Find("Level")->GetComponent<NavMeshSurface>();
        // The build runs beside the game: the sleep gives it real time, and a step of 0 lets the
        // engine run a frame without moving game time. The loop ends with the build, not after a
        // set time.
        while (surface->IsBuilding()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine->Step(0);
        }
    }
    const TutorialControllerSettings& Settings() const { return tutorial->Settings(); }
    // The markers stand in step order, from 0 for the shop to 5 for the sale; 1 is the garden to
    // walk to and 3 the one set on the plant.
    GameObject* Marker(int i) const { return Settings().TutorialItems[i].Get(); }
    Garden& FirstGarden() const { return *entry->Gardens()[0]; }
    GardenRow& FrontRow() const { return *FirstGarden().GardenRows()[0].Get(); }
    PlayerInventory& Bag() const { return *player->GetPlayerInventory(); }

    // What the tutorial shows: its markers and hints by name, and the guide line as "line".
    std::vector<std::string> Shown() const {
        // The order is fixed, as the tests compare whole lists: markers, then hands and hints,
        // then the line. At the sell screen this gives Sale, ClickSellItem, line.
        std::vector<std::string> shown;
        for (const Ref<GameObject>& marker : Settings().TutorialItems)
            if (marker->activeSelf()) shown.push_back(marker->name());
        for (Transform* t : {Settings().ClickItem.Get(), Settings().ClickSellItem.Get(),
                             Settings().ClickPlantItem.Get(), Settings().ClickHarvestItem.Get(),
                             &Settings().WateringHoldItem->transform()})
            if (t->gameObject().activeSelf()) shown.push_back(t->gameObject().name());
        if (tutorial->GetPathDraw().Line()->gameObject().activeSelf()) shown.push_back("line");
        return shown;
    }
    std::vector<std::string> TutorialEvents() const {
        std::vector<std::string> steps;
        // An event for the shop reads Tutorial {"WhatStep":"Shop"}. Of its 28 characters the
        // prefix takes 22 and the closing quote and brace 2, which leaves the 4 of Shop.
        const std::string prefix = "Tutorial {\"WhatStep\":\"";
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0) steps.push_back(e.substr(prefix.size(), e.size() - prefix.size() - 2));
        return steps;
    }

    void Buy(const char* seedName) {
        for (const Ref<ShopPointItem_UI>& row : entry->GetShopPointUI()->Items())
            if (row->CurrentItemData()->PlantSeedData->name() == seedName) {
                entry->GetShopPointUI()->OnBuyEvent(row.Get());
                return;
            }
        FAIL() << "no offer of " << seedName;
    }
    void WalkTo(GameObject* marker) {
        player->PlayerTransform()->SetPosition(marker->transform().position() + Vector3{0.3f, 0.1f, 0});
        engine->Step(1.0f / 90);
    }
    void ChooseFirstCell() { player->PlayerInventoryUI()->OnItemSelected(player->PlayerInventoryUI()->HotSwapItems()[0].Get()); }
    // As the seeder plants: one seed out of the bag, into the first garden's front row.
    PlantSeedBase* Plant() {
        // The handle is kept by itself because the stack may leave the bag with its last seed, and
        // the row still needs it to plant.
        PlantSeedItemRef stack = Bag().PlantSeedItems().front();
        EXPECT_TRUE(Bag().RemoveItem(stack));
        FrontRow().Plant(FrontRow().transform().position(), player->PlayerTransform(), *stack);
        return FrontRow().Plants().back().Get();
    }
    // Through the scale-in; `share` of the grow duration on the counter.
    void Grow(PlantSeedBase* plant, float share) {
        // The counter is raised by what is still lacking, so it lands on the share whatever has
        // grown already: with 0.996 and a counter at a tenth of the duration it adds 0.896 of it.
        // That also holds for a plant growing its second crop. The frame after it lets the plant
        // react.
        Steps(4);
        plant->InitializeGrowTime(plant->GetPlantData()->GrowDuration * share - plant->GetGrowTime());
        engine->Step(1.0f / 90);
    }
    void Harvest(PlantSeedBase* plant) { player->GetPlayerSeeder().CollectPlant(*plant); }
    void OpenSellScreen() {
        entry->GetSellPointUI()->Show();
        Steps(8);
    }
    void CloseSellScreen() {
        entry->GetSellPointUI()->Hide();
        Steps(8);
    }
    // Leaves the tutorial at the sale with one crop in the bag and the sell screen still closed.
    void PlayToTheSale(const char* seed = "CarrotSeed") {
        Buy(seed);
        WalkTo(Marker(1));
        ChooseFirstCell();
        PlantSeedBase* plant = Plant();
        Grow(plant, 1);
        Harvest(plant);
    }
};

} // namespace

// Each row: what the player does, then the step, what shows and the step events so far.
TEST_F(TutorialTest, TheStepTableFromThePurchaseToTheSale) {
    // Rows build on each other: a row starts from what the rows above it did, so they can't be
    // reordered or run alone.
    struct Row {
        const char* action;
        std::function<void()> act;
        Step step;
        std::vector<std::string> shown;
        std::vector<std::string> events;
    };
    // The last check on the line needs a path over the mesh, so the level's build has to be in
    // before the first row.
    WaitForTheMesh();
    PlantSeedBase* plant = nullptr;
    const std::vector<Row> rows = {
        {"the start", [] {}, Step::BuySeed, {"Shop", "line"}, {}},
        {"a seed bought", [&] { Buy("CarrotSeed"); }, Step::WalkToGarden, {"Garden", "line"}, {"Shop"}},
        {"at the first garden", [&] { WalkTo(Marker(1)); }, Step::PlantSeed, {"ClickItem"}, {"Shop", "Garden"}},
        {"the seed chosen", [&] { ChooseFirstCell(); }, Step::PlantSeed, {"Planting", "PlantHint"},
         {"Shop", "Garden"}},
        {"planted", [&] { plant = Plant(); }, Step::WaterPlant, {"Watering", "WateringHint"},
         {"Shop", "Garden", "Planting"}},
        {"grown", [&] { Grow(plant, 1); }, Step::HarvestPlant, {"Harvest", "HarvestHint"},
         {"Shop", "Garden", "Planting", "Watering"}},
        {"harvested", [&] { Harvest(plant); }, Step::SellHarvest, {"Sale", "line"},
         {"Shop", "Garden", "Planting", "Watering", "Harvest"}},
        {"at the sell screen", [&] { OpenSellScreen(); }, Step::SellHarvest, {"Sale", "ClickSellItem", "line"},
         {"Shop", "Garden", "Planting", "Watering", "Harvest"}},
    };
    for (const Row& row : rows) {
        row.act();
        EXPECT_EQ(tutorial->CurrentStep(), row.step) << row.action;
        EXPECT_EQ(Shown(), row.shown) << row.action;
        EXPECT_EQ(TutorialEvents(), row.events) << row.action;
        // The purchase changes two things at once: the shop point goes and the first garden
        // appears. Both stay so until the finish, while the second garden stays hidden.
        const bool bought = row.step != Step::BuySeed;
        EXPECT_EQ(entry->GetShopPoint()->gameObject().activeSelf(), !bought) << row.action;
        EXPECT_EQ(FirstGarden().GardenTransform()->gameObject().activeSelf(), bought) << row.action;
        EXPECT_FALSE(entry->Gardens()[1]->GardenTransform()->gameObject().activeSelf()) << row.action;
        EXPECT_EQ(entry->GetSellPoint()->gameObject().activeSelf(), row.step == Step::SellHarvest) << row.action;
        EXPECT_FALSE(entry->GetPlayerUIController()->PlayerShovelUISettings().ShovelSelectButton->gameObject().activeSelf());
        EXPECT_FALSE(Ads::Singleton()->CanShowAds()) << row.action;
    }
    EXPECT_GT(tutorial->GetPathDraw().Line()->positionCount(), 1) << "the line follows the mesh to the sale";

    // Stays false if the listener never runs, so the later check proves both that the finish was
    // announced and that the record was written before it.
    bool storedFirst = false;
    Lifetime listener;
    TutorialController::OnTutorialFinished.Subscribe(listener, [&] {
        storedFirst = Preferences::HasKey("Tutorial");
        EXPECT_EQ(TutorialEvents().size(), 5u) << "the last step's event follows the finish";
    });
    entry->GetSellPointUI()->SellAllPlants();
    EXPECT_EQ(tutorial->CurrentStep(), Step::Finished);
    EXPECT_TRUE(storedFirst);
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"Shop", "Garden", "Planting", "Watering", "Harvest", "Sale"}));
    EXPECT_FALSE(Settings().TutorialParentObject->activeSelf());
    EXPECT_FALSE(tutorial->GetPathDraw().Line()->gameObject().activeSelf());
    for (const auto& garden : entry->Gardens())
        EXPECT_TRUE(garden->GardenTransform()->gameObject().activeSelf());
    EXPECT_TRUE(entry->GetShopPoint()->gameObject().activeSelf());
    EXPECT_TRUE(entry->GetPlayerUIController()->PlayerShovelUISettings().ShovelSelectButton->gameObject().activeSelf());
    EXPECT_TRUE(Ads::Singleton()->CanShowAds()) << "the ads heard the end";
    EXPECT_EQ(entry->NavMeshBuilds(), 2) << "the tutorial-finished step ran";
    EXPECT_NE(entry->GetSkinChangerController(), nullptr);
}

TEST_F(TutorialTest, WithTheRecordThereIsNoTutorialAndItsObjectsAreGone) {
    // SetUp() has already opened a scene with a tutorial. The scene is loaded again by hand
    // because OpenPlay() would delete the record first; tutorial and player still point into the
    // earlier scene, so this test leaves them alone.
    Preferences::SetInt("Tutorial", 1);
    engine->RequestSceneLoad("Play");
    engine->Step(1.0f / 90);
    entry = engine->scene().FindObjectOfType<GameEntryPoint>();
    EXPECT_EQ(entry->GetTutorialController(), nullptr);
    EXPECT_EQ(engine->scene().Find("Tutorial"), nullptr);
    EXPECT_TRUE(entry->GetSellPoint()->gameObject().activeSelf());
    EXPECT_TRUE(entry->Gardens()[0]->GardenTransform()->gameObject().activeSelf());
}

// The walk is watched only from the purchase on; a planting on the way finishes the walk as well, and the
// guide moves on to the watering marker, reporting both steps in order.
TEST_F(TutorialTest, AStepDoneEarlyMovesTheGuideOnPastIt) {
    WalkTo(Marker(1));
    EXPECT_EQ(tutorial->CurrentStep(), Step::BuySeed);
    // Back at the shop first: an avatar still standing at the garden marker when the walk begins
    // would finish it at once.
    player->PlayerTransform()->SetPosition(Marker(0)->transform().position());
    Buy("CarrotSeed");
    ChooseFirstCell();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Garden", "line"})) << "the planting hint waits for its step";
    PlantSeedBase* plant = Plant();
    EXPECT_EQ(tutorial->CurrentStep(), Step::WaterPlant);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Watering", "WateringHint"}));
    EXPECT_EQ(Marker(3)->transform().position(), plant->transform().position());
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"Shop", "Garden", "Planting"}));
    WalkTo(Marker(1));
    EXPECT_EQ(tutorial->CurrentStep(), Step::WaterPlant) << "arriving late changes nothing";
    Buy("RadishSeed");
    EXPECT_EQ(TutorialEvents().size(), 3u) << "a later purchase is no step";
}

// A kind that leaves its row and one that regrows in place, each harvested once ripe and inside the
// ripening window (ready at 100 %, its counter short of the grow duration).
TEST_F(TutorialTest, EveryHarvestEndsTheHarvestStep) {
    struct Case {
        const char* seed;
        // At 0.996 the counter has 0.4 % of the duration still to go, yet the plant must count as
        // ready.
        float grown;
    };
    for (const Case& c : {Case{"CarrotSeed", 1}, Case{"CarrotSeed", 0.996f}, Case{"BlueberrySeed", 1},
                          Case{"BlueberrySeed", 0.996f}}) {
        SCOPED_TRACE(std::string(c.seed) + " grown to " + std::to_string(c.grown));
        OpenPlay();
        Buy(c.seed);
        WalkTo(Marker(1));
        ChooseFirstCell();
        PlantSeedBase* plant = Plant();
        Grow(plant, c.grown);
        ASSERT_TRUE(plant->IsReadyToHarvest());
        Harvest(plant);
        EXPECT_EQ(tutorial->CurrentStep(), Step::SellHarvest);
        EXPECT_EQ(Bag().PlantItems().size(), 1u);
        EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"Shop", "Garden", "Planting", "Watering", "Harvest"}));
    }
}

// Dug up (the shovel gives its seed back) or killed (the tutorial does) while growing or ripe: back to the
// planting step with one seed in the bag, and the steps done again report nothing twice.
TEST_F(TutorialTest, APlantLostBeforeItsHarvestGoesBackToPlanting) {
    struct Case {
        const char* how;
        bool ripe;
        std::function<void(PlantSeedBase*)> lose;
    };
    // As the shovel ends a dig: the seed into the bag, then the plant out of its row.
    auto dig = [&](PlantSeedBase* p) {
        // The digging itself returns the seed here, while the killed cases return none, and one
        // seed is expected either way. So the tutorial has to tell the two apart; giving one
        // always would make the amount 2 after a dig.
        Bag().AddItem(p->GetPlantData()->SeedData);
        p->RemovePlant();
    };
    const std::vector<Case> cases = {
        {"dug up", false, dig},
        {"dug up ripe", true, dig},
        {"killed", false, [](PlantSeedBase* p) { p->ApplyDamage(1e6f); }},
        {"killed ripe", true, [](PlantSeedBase* p) { p->ApplyDamage(1e6f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        OpenPlay();
        Buy("CarrotSeed");
        WalkTo(Marker(1));
        ChooseFirstCell();
        PlantSeedBase* plant = Plant();
        if (c.ripe) Grow(plant, 1);
        // Three steps are reported for a growing plant (Shop, Garden, Planting) and four for a
        // ripe one, as Watering is done.
        const std::size_t reported = TutorialEvents().size();
        c.lose(plant);
        EXPECT_EQ(tutorial->CurrentStep(), Step::PlantSeed);
        EXPECT_EQ(Shown(), std::vector<std::string>{"ClickItem"});
        ASSERT_EQ(Bag().PlantSeedItems().size(), 1u);
        EXPECT_EQ(Bag().PlantSeedItems()[0]->Amount, 1) << "its seed back, once";

        ChooseFirstCell();
        plant = Plant();
        Grow(plant, 1);
        Harvest(plant);
        // Planting again reports nothing. A growing plant still owes Watering and Harvest, 3 + 2;
        // a ripe one owes just Harvest, 4 + 1; both arrive at five.
        EXPECT_EQ(TutorialEvents().size(), reported + (c.ripe ? 1 : 2));
        OpenSellScreen();
        entry->GetSellPointUI()->SellAllPlants();
        EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"Shop", "Garden", "Planting", "Watering", "Harvest", "Sale"}));
    }
}

// Until "Tutorial" existed nothing was saved. The sale ends the tutorial only when something is sold; then the
// bag and the opened garden are written: a kind that regrows stays in its row, its second crop in the bag.
TEST_F(TutorialTest, AnActualSaleEndsItAndTheBagAndTheOpenedGardenAreWritten) {
    // Blueberry regrows in place, so one plant gives two crops: one can be sold and the other has
    // to be found in the saved bag.
    Buy("BlueberrySeed");
    WalkTo(Marker(1));
    ChooseFirstCell();
    PlantSeedBase* plant = Plant();
    Grow(plant, 1);
    Harvest(plant);
    Grow(plant, 1);
    Harvest(plant);
    ASSERT_EQ(Bag().PlantItems().size(), 2u);
    // Frames in which a save could be written, so the missing files mean that saving is held back.
    Steps(2);
    EXPECT_FALSE(BinarySavingSystem::IsInventoryFileExist());
    EXPECT_FALSE(BinarySavingSystem::IsGardenFileExist(0));

    OpenSellScreen();
    // SellCurrentItem() begins a sale; picking an item from the inventory carries it out. The
    // tutorial therefore has to wait for the item sold, not for the start of the sale.
    entry->GetSellPointUI()->SellCurrentItem();
    EXPECT_EQ(tutorial->CurrentStep(), Step::SellHarvest) << "a sale begun has sold nothing";
    entry->GetSellPointUI()->OnItemSelected(player->PlayerInventoryUI()->InventoryItems()[0].Get());
    EXPECT_EQ(tutorial->CurrentStep(), Step::Finished);
    Steps(2);
    std::optional<PlayerItemsInventoryData> bag = BinarySavingSystem::LoadPlayerInventory();
    ASSERT_TRUE(bag.has_value());
    EXPECT_EQ(bag->plantItemsNames.size(), 1u);
    std::optional<GardenSaveData> garden = BinarySavingSystem::LoadGarden(0);
    ASSERT_TRUE(garden.has_value());
    // Rows and the plants in them may be empty, so each optional is checked before it is opened.
    // Row 0, plant 0 is where Plant() put the blueberry.
    ASSERT_TRUE(garden->gardenPlantsData[0].has_value());
    ASSERT_TRUE(garden->gardenPlantsData[0]->PlantNames[0].has_value());
    EXPECT_EQ(*garden->gardenPlantsData[0]->PlantNames[0], "Blueberry");
    EXPECT_FALSE(BinarySavingSystem::IsGardenFileExist(1)) << "a locked garden keeps no file";
}

// The sell hand starts once however often the sell screen shows; the hands stop and the inventory's choices
// reach the tutorial no more once it has ended.
TEST_F(TutorialTest, HandLoopsAndListenersEndWithTheTutorial) {
    PlayToTheSale();
    OpenSellScreen();
    // Counted with the sell hand already running. A second loop started on reopening would raise
    // the count.
    const std::size_t running = Scheduler::Current().Count();
    CloseSellScreen();
    OpenSellScreen();
    EXPECT_EQ(Scheduler::Current().Count(), running) << "no second sell hand";

    entry->GetSellPointUI()->SellAllPlants();
    ASSERT_EQ(tutorial->CurrentStep(), Step::Finished);
    Steps(1);
    Transform* hands[] = {Settings().ClickItem.Get(), Settings().ClickSellItem.Get()};
    // Two entries for each hand: the position at 2 * i and the scale at 2 * i + 1, so those of
    // hand 1 are found at 2 and 3.
    std::vector<Vector3> placed;
    for (Transform* hand : hands) {
        placed.push_back(hand->localPosition());
        placed.push_back(hand->localScale());
    }
    Steps(12);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(hands[i]->localPosition(), placed[2 * i]) << i;
        EXPECT_EQ(hands[i]->localScale(), placed[2 * i + 1]) << i;
    }

    // A bought seed chosen from the first cell would show the planting marker and its hint if the
    // tutorial still listened, as it does in the planting step.
    Buy("RadishSeed");
    ChooseFirstCell();
    EXPECT_FALSE(Settings().ClickPlantItem->gameObject().activeSelf());
    EXPECT_FALSE(Marker(2)->activeSelf());
}

namespace tutorial_test {

// Content that holds the record, as the entry object does.
class TutorialHolder : public Component {
public:
    // The field name is the key under which the template below gives the record, and the
    // registered class name is the type it asks for.
    TutorialControllerSettings settings;
    static void DeclareFields(Fields<TutorialHolder>& f) { f.Field("settings", &TutorialHolder::settings); }
};
ENGINE_REGISTER_COMPONENT(TutorialHolder);

} // namespace tutorial_test

TEST(TutorialContentTest, FewerMarkersThanStepsAreRefused) {
    // The two counts on either side of the limit: 5 must be refused, 6 must load.
    for (int markers : {5, 6}) {
        SCOPED_TRACE(markers);
        testing_support::ContentFolder content;
        content.Write("Templates/Line.json", R"({"$template": {"name": "Line", "components": [{"type": "LineRenderer"}]}})");
        std::string items, objects;
        for (int i = 0; i < markers; ++i) {
            // For two markers items becomes "#M0", "#M1" and objects becomes , {"name": "M0"},
            // {"name": "M1"}. The leading comma of objects is wanted, as they follow the Hand
            // child.
            items += std::string(i ? ", " : "") + "\"#M" + std::to_string(i) + "\"";
            objects += R"(, {"name": "M)" + std::to_string(i) + R"("})";
        }
        // The other object references point at the root, which exists, so the number of markers is
        // the one thing that differs between the two loads.
        content.Write("Templates/Tutorial.json", R"({"$template": {"name": "Root", "components": [{"type": "TutorialHolder",
            "settings": {"PathDrawSettings": {"LineRenderer": "Templates/Line", "MaterialOffsetMultiplier": 1},
                "TutorialParentObject": "#Root", "TutorialItems": [)" + items + R"(], "ClickItemTweenData": {},
                "ClickItem": "#Root", "ClickSellItem": "#Root", "ClickHarvestItem": "#Root", "ClickPlantItem": "#Root",
                "WateringHoldItem": "#Root", "Offset": [0, 0, 0], "MinDistance": 1}}],
            "children": [{"name": "Hand"})" + objects + "]}}");
        EXPECT_EQ(content.Load(), markers == 6) << content.ErrorText();
        if (markers < 6) {
            EXPECT_NE(content.ErrorText().find("Templates/Tutorial.json: $template.components[0](TutorialHolder).settings.TutorialItems: "
                                               "expected a marker for each of the 6 steps, not 5"),
                      std::string::npos)
                << content.ErrorText();
        }
        ContentDatabase::Instance().Clear();
    }
}
