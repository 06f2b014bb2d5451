// The seeder and the shovel on a small scene: a camera looking straight down on an opened garden and a
// locked one, the HUD with its look pad, and the player's inventory. Taps are real touches on the pad.
#include "tests/game/player/PlayerFixture.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerInventoryUI.h"
#include "game/player/PlayerUIController.h"
#include "game/player/TouchControls.h"
#include "tests/game/services/ServicesFixture.h"

#include <algorithm>

namespace player_testing {
namespace {

using namespace game;

class TapToolsTest : public PlayerContentTest {
public:
    const PlayerData* data = nullptr;
    const PlantSeedData* carrotSeed = nullptr;
    const PlantSeedData* cornSeed = nullptr;
    Camera* camera = nullptr;
    PlayerUIController* hud = nullptr;
    std::unique_ptr<WayfarerInputs> inputs;
    PlayerInventory inventory;
    std::unique_ptr<PlayerInventory_UI> inventoryUI;
    std::unique_ptr<PlayerShovel_UI> shovelUI;
    std::unique_ptr<PlayerShovel> shovel;
    std::unique_ptr<PlayerSeeder> seeder;
    std::vector<std::unique_ptr<Garden>> gardens;
    std::vector<std::string> events;
    AudioLog sounds;
    AudioSource* seederSource = nullptr;
    AudioSource* shovelSource = nullptr;

    void SetUp() override {
        PlayerContentTest::SetUp();
        Analytics::SetInstance(std::make_unique<services_testing::RecordingAnalytics>(events));
        data = Resources::Load<PlayerData>("Data/Player/PlayerData");
        carrotSeed = Resources::Load<PlantSeedData>("Data/SeedData/CarrotSeed");
        cornSeed = Resources::Load<PlantSeedData>("Data/SeedData/CornSeed");
        ASSERT_TRUE(data && carrotSeed && cornSeed);

        // Straight down from 12 m: screen right is +x, screen up is +z.
        GameObject* eye = engine->scene().CreateGameObject("Camera");
        eye->transform().SetPositionAndRotation({0, 12, 0}, Quaternion::Euler(90, 0, 0));
        camera = eye->AddComponent<Camera>();
        const auto* gardenSettings = Resources::Load<GardenSettings>("Data/Garden/GardenSettings");
        MakeGarden(*gardenSettings, 0, 0, {-2, 0, 0});
        MakeGarden(*gardenSettings, 1, 50, {3.5f, 0, 0});

        hud = engine->scene().Instantiate<PlayerUIController>(*data->PlayerUIControllerTemplate);
        inputs = std::make_unique<WayfarerInputs>(data->InputsSettings, hud, nullptr);
        GameObject* avatar = engine->scene().CreateGameObject("Avatar");
        avatar->transform().SetPosition({0, 0, -6});
        inventoryUI = std::make_unique<PlayerInventory_UI>(hud->InventoryUISettings(), hud->InventoryButton(),
                                                           hud->CloseInventoryButton(), inventory,
                                                           avatar->AddComponent<AudioSource>());
        inventory.Initialize(nullptr);
        shovelUI = std::make_unique<PlayerShovel_UI>(hud->PlayerShovelUISettings());
        shovelSource = avatar->AddComponent<AudioSource>();
        shovel =
            std::make_unique<PlayerShovel>(data->ShovelSettings, shovelSource, *shovelUI, inventory, *inputs);
        seederSource = avatar->AddComponent<AudioSource>();
        seeder = std::make_unique<PlayerSeeder>(data->PlayerSeederSettings, inventory, inventoryUI.get(), hud,
                                                seederSource, *shovel, &avatar->transform(), *inputs);
        shovel->ProvidePlayerSeeder(seeder.get());
        Frame();
    }
    void TearDown() override {
        seeder.reset();
        shovel.reset();
        inventoryUI.reset();
        Analytics::Reset();
        // The writer thread is done with the data directory before it goes.
        Preferences::Save();
        PlayerContentTest::TearDown();
    }
    void MakeGarden(const GardenSettings& settings, int index, int cost, Vector3 at) {
        GameObject* spawn = engine->scene().CreateGameObject("GardenSpawnPoint");
        spawn->transform().SetPosition(at);
        GameObject* model = engine::Instantiate(*settings.GardenTemplate, &spawn->transform());
        gardens.push_back(std::make_unique<Garden>(model, nullptr, nullptr, index, cost, nullptr, nullptr));
    }

    // One frame as the player runs it: the engine, then the input, the seeder and the shovel.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->Step(kFrame);
            inputs->Tick();
            seeder->Tick();
            shovel->Tick();
        }
    }
    void FramesFor(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }
    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A finger down and up at a world point seen from the camera.
    void TapAt(Vector3 world) { TapScreen(ScreenOf(world)); }
    void TapScreen(Vector2 at) {
        Touch(0, at, TouchPhase::Began);
        Frame();
        Touch(0, at, TouchPhase::Ended);
        Frame();
    }
    void TapPlant(const PlantSeedBase& plant) { TapAt(plant.transform().position() + Vector3{0, 0.5f, 0}); }

    GardenRow& Row(int garden, int row = 0) const { return *gardens.at(garden)->GardenRows().at(row).Get(); }
    // A point on top of a row, `along` metres from its middle.
    Vector3 OnRow(int garden, float along = 0, int row = 0) const {
        Vector3 p = Row(garden, row).transform().position();
        return {p.x + along, 0.2f, p.z};
    }
    PlantSeedBase* PlantDirectly(int garden, float along, const PlantSeedData* seed) {
        PlantSeedItem item(seed);
        Row(garden).Plant(OnRow(garden, along), nullptr, item);
        return Row(garden).Plants().back().Get();
    }
    // Past the spawn tween and the grow duration.
    void Ripen(PlantSeedBase& plant) {
        FramesFor(0.5f);
        plant.InitializeGrowTime(plant.GetPlantData()->GrowDuration);
        Frame();
        ASSERT_TRUE(plant.IsReadyToHarvest());
    }
    // Clicks the hot-swap bar's cell of a seed kind, or its first plant cell for none.
    void ChooseCell(const PlantSeedData* seed) {
        for (const Ref<PlayerInventoryItem_UI>& cell : inventoryUI->HotSwapItems())
            if (seed ? cell->SeedData() && cell->SeedData()->Data == seed : cell->PlantItem() != nullptr) {
                cell->GetComponent<Button>()->OnPointerClick({});
                return;
            }
        ADD_FAILURE() << "no such cell";
    }
    int Played(const AudioClip* clip, const AudioSource* source) const {
        return static_cast<int>(
            std::count_if(sounds.Entries().begin(), sounds.Entries().end(),
                          [&](const AudioPlay& p) { return p.clip == clip && p.source.Is(source); }));
    }
    int SeedsOf(const PlantSeedData* seed) const {
        for (const PlantSeedItemRef& s : inventory.PlantSeedItems())
            if (s->Data == seed) return s->Amount;
        return 0;
    }
    int SeedIsPlantedEvents() const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
            return e.rfind("SeedIsPlanted", 0) == 0;
        }));
    }
};

} // namespace

// The seeder's table, one tap at a time: what the tap hits and what is chosen decide what happens.
TEST_F(TapToolsTest, TheSeederPlantsHarvestsOrShowsTheFullRowIconByWhatTheTapHits) {
    // Nothing chosen: a free row of the opened garden takes nothing and shows no icon.
    TapAt(OnRow(0, -1));
    EXPECT_TRUE(Row(0).IsRowEmpty());
    EXPECT_FALSE(hud->IsRowFullPlaying());

    inventory.AddItem(carrotSeed);
    inventory.AddItem(carrotSeed);
    ChooseCell(carrotSeed);
    ASSERT_NE(seeder->CurrentSeedItem, nullptr);
    EXPECT_EQ(seeder->CurrentSeedItem->Data, carrotSeed);

    // A free row of the opened garden: one seed planted where the tap hit, the first planting reported.
    TapAt(OnRow(0, -1));
    ASSERT_EQ(Row(0).Plants().size(), 1u);
    PlantSeedBase* first = Row(0).Plants()[0].Get();
    EXPECT_NEAR(first->transform().position().x, OnRow(0, -1).x, 0.05f);
    EXPECT_EQ(first->GetPlantData(), carrotSeed->PlantData);
    EXPECT_EQ(SeedsOf(carrotSeed), 1);
    EXPECT_EQ(Played(data->PlayerSeederSettings.PlantClip, seederSource), 1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"SeedIsPlanted {\"WhatSeed\":\"" + carrotSeed->SeedName + "\"}"}));
    EXPECT_EQ(Preferences::GetInt(PlayerSeeder::kFirstPlantingKey), 1);

    // An unripe plant ends the tap: nothing is planted in the row behind it, nothing harvested. (Past its
    // spawn tween, which scales the plant and its box in from nothing.)
    FramesFor(0.5f);
    TapPlant(*first);
    EXPECT_EQ(Row(0).Plants().size(), 1u);
    EXPECT_EQ(SeedsOf(carrotSeed), 1);
    EXPECT_TRUE(inventory.PlantItems().empty());

    // The last seed: the stack leaves the inventory but stays chosen at 0, so the next tap plants nothing.
    TapAt(OnRow(0, 1.5f));
    EXPECT_EQ(Row(0).Plants().size(), 2u);
    EXPECT_TRUE(inventory.PlantSeedItems().empty());
    EXPECT_EQ(SeedIsPlantedEvents(), 1) << "reported once";
    TapAt(OnRow(0, 0, 1));
    EXPECT_TRUE(Row(0, 1).IsRowEmpty());
    EXPECT_FALSE(hud->IsRowFullPlaying());

    // A row of the locked garden: the icon, and no seed taken.
    inventory.AddItem(cornSeed);
    ChooseCell(cornSeed);
    TapAt(OnRow(1));
    EXPECT_TRUE(hud->IsRowFullPlaying());
    EXPECT_TRUE(Row(1).IsRowEmpty());
    EXPECT_EQ(SeedsOf(cornSeed), 1);

    // A ripe plant is harvested into the inventory once; a tap in its harvest shrink does nothing.
    Ripen(*first);
    TapPlant(*first);
    ASSERT_EQ(inventory.PlantItems().size(), 1u);
    EXPECT_EQ(inventory.PlantItems()[0]->PlantData, carrotSeed->PlantData);
    EXPECT_GT(inventory.PlantItems()[0]->PlantWeight, 0);
    EXPECT_EQ(Played(data->PlayerSeederSettings.HarvestClip, seederSource), 1);
    TapPlant(*first);
    EXPECT_EQ(inventory.PlantItems().size(), 1u);

    // Choosing a plant cell clears the chosen stack: a free row then takes nothing.
    ChooseCell(nullptr);
    EXPECT_EQ(seeder->CurrentSeedItem, nullptr);
    TapAt(OnRow(0, 0, 2));
    EXPECT_TRUE(Row(0, 2).IsRowEmpty());
    EXPECT_EQ(SeedsOf(cornSeed), 1);
}

TEST_F(TapToolsTest, AFullRowShowsTheIconAndTakesNoSeed) {
    const int capacity = Row(0).GetGardenRowSettings()->Capacity;
    // Crowded on the left half, so the right half of the row is bare.
    for (int i = 0; i < capacity; ++i)
        PlantDirectly(0, -2.2f + 0.4f * static_cast<float>(i), carrotSeed);
    inventory.AddItem(carrotSeed);
    ChooseCell(carrotSeed);
    TapAt(OnRow(0, 1.5f));
    EXPECT_TRUE(hud->IsRowFullPlaying());
    EXPECT_EQ(static_cast<int>(Row(0).Plants().size()), capacity);
    EXPECT_EQ(SeedsOf(carrotSeed), 1);
}

// A chosen stack that is no longer the inventory's gives no seed, so the row gets no plant for free.
TEST_F(TapToolsTest, AStackTheInventoryNoLongerHoldsPlantsNothing) {
    seeder->CurrentSeedItem = std::make_shared<PlantSeedItem>(carrotSeed);
    TapAt(OnRow(0));
    EXPECT_TRUE(Row(0).IsRowEmpty());
    EXPECT_EQ(seeder->CurrentSeedItem->Amount, 1);
    EXPECT_EQ(SeedIsPlantedEvents(), 0);
}

// The seeder takes only the look pad's finger: a finger that went down beside the pad, or on a HUD
// control, plants nothing whatever it points at.
TEST_F(TapToolsTest, ATouchOffTheLookPadPlantsNothing) {
    inventory.AddItem(carrotSeed);
    ChooseCell(carrotSeed);
    // The opened garden moved left, beside the pad.
    gardens[0]->MoveGarden({-7, 0, 0});
    const Vector3 offPad = OnRow(0);
    ASSERT_NE(EventSystem::Get()->HitTest(ScreenOf(offPad)), &inputs->GetTouchLook()->gameObject());
    TapAt(offPad);
    EXPECT_TRUE(Row(0).IsRowEmpty());
    EXPECT_EQ(SeedsOf(carrotSeed), 1);
    // The same row through the pad.
    gardens[0]->MoveGarden({});
    TapAt(OnRow(0));
    EXPECT_EQ(Row(0).Plants().size(), 1u);
}

TEST_F(TapToolsTest, WhileTheShovelIsSelectedTheSeederStandsAsideAndTheShovelHarvestsARipePlant) {
    PlantSeedBase* plant = PlantDirectly(0, 0, carrotSeed);
    Ripen(*plant);
    shovelUI->OnShovelClick();
    inventory.AddItem(carrotSeed);
    ChooseCell(carrotSeed);

    TapAt(OnRow(0, 1.5f));
    EXPECT_EQ(Row(0).Plants().size(), 1u) << "the seeder plants nothing";

    TapPlant(*plant);
    EXPECT_FALSE(shovel->IsActive()) << "the toggle turns off at once";
    EXPECT_FALSE(shovel->IsDigging());
    ASSERT_EQ(inventory.PlantItems().size(), 1u) << "harvested once, through the seeder";
    EXPECT_EQ(SeedsOf(carrotSeed), 1) << "no seed comes back";
    EXPECT_EQ(Played(data->PlayerSeederSettings.HarvestClip, seederSource), 1);
}

TEST_F(TapToolsTest, ADigRemovesTheGrowingPlantAfterTheDigTimeAndGivesOneSeedBack) {
    const PlayerShovelSettings& settings = data->ShovelSettings;
    PlantSeedBase* plant = PlantDirectly(0, -1, carrotSeed);
    PlantSeedBase* other = PlantDirectly(0, 1, carrotSeed);
    Ref<PlantSeedBase> dug(plant);
    FramesFor(0.5f);

    // A tap on the ground or a row with the shovel selected does nothing and the toggle stays on.
    shovelUI->OnShovelClick();
    TapAt(OnRow(0, 0, 2));
    EXPECT_TRUE(shovel->IsActive());
    EXPECT_FALSE(shovel->IsDigging());

    TapPlant(*plant);
    ASSERT_TRUE(shovel->IsDigging());
    EXPECT_TRUE(shovel->ShovelAnimatorInstance()->GetBool(settings.DigStateData.StateName));
    // A second tap during the dig does nothing, and clicking the toggle off does not stop the dig.
    TapPlant(*other);
    shovelUI->OnShovelClick();
    EXPECT_FALSE(shovel->IsActive());
    FramesFor(settings.DigTweenData.AnimationDuration + 0.05f);
    EXPECT_EQ(shovel->ShovelTransform()->localScale(), Vector3::one()) << "the shovel scaled in";
    EXPECT_NEAR(shovel->ShovelTransform()->position().x, plant->transform().position().x + settings.Offset.x,
                1e-3);

    // Still there just before the dig time (two frames of the taps have passed since the dig began).
    FramesFor(settings.DigStateData.StateDuration - settings.DigTweenData.AnimationDuration - 0.1f);
    EXPECT_EQ(Row(0).Plants().size(), 2u);
    EXPECT_EQ(SeedsOf(carrotSeed), 0);
    FramesFor(0.1f);
    EXPECT_FALSE(shovel->IsDigging());
    EXPECT_EQ(Row(0).Plants().size(), 1u);
    EXPECT_TRUE(Row(0).Plants()[0].Is(other));
    EXPECT_EQ(SeedsOf(carrotSeed), 1) << "a new stack of one";
    EXPECT_EQ(Played(settings.DigClip, shovelSource), 1);
    EXPECT_FALSE(shovel->ShovelAnimatorInstance()->GetBool(settings.DigStateData.StateName));
    EXPECT_FALSE(shovel->IsActive());
    FramesFor(settings.DigTweenData.AnimationDuration + 0.05f);
    EXPECT_EQ(shovel->ShovelTransform()->localScale(), Vector3::zero()) << "and out again";

    // A new dig needs a new click on the toggle.
    TapPlant(*other);
    EXPECT_FALSE(shovel->IsDigging());
}

// A dig whose plant was harvested, killed or dug up and planted again before the dig time ends takes
// nothing: no seed comes back and the plant in its place stays.
TEST_F(TapToolsTest, ADigWhosePlantWasHarvestedKilledOrReplantedMeanwhileTakesNothing) {
    struct Case {
        const char* what;
        const char* seed;
        void (*meanwhile)(TapToolsTest&, PlantSeedBase&);
        // The seed of the plant left in the row afterwards, if any.
        const char* left;
    };
    const auto ripenAndCollect = [](TapToolsTest& t, PlantSeedBase& p) {
        p.InitializeGrowTime(p.GetPlantData()->GrowDuration);
        t.Frame();
        t.seeder->CollectPlant(p);
    };
    const Case cases[] = {
        {"harvested", "CarrotSeed", ripenAndCollect, nullptr},
        // A kind that regrows stays in its place after its harvest; the dig leaves it there.
        {"harvested in place", "BlueberrySeed", ripenAndCollect, "BlueberrySeed"},
        {"killed", "CarrotSeed", [](TapToolsTest&, PlantSeedBase& p) { p.ApplyDamage(1e6f); }, nullptr},
        {"dug up and replanted", "CarrotSeed",
         [](TapToolsTest& t, PlantSeedBase& p) {
             p.RemovePlant();
             t.PlantDirectly(0, 0, t.cornSeed);
         },
         "CornSeed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto* seed = Resources::Load<PlantSeedData>(std::string("Data/SeedData/") + c.seed);
        PlantSeedBase* plant = PlantDirectly(0, 0, seed);
        FramesFor(0.5f);
        shovelUI->OnShovelClick();
        TapPlant(*plant);
        ASSERT_TRUE(shovel->IsDigging());
        c.meanwhile(*this, *plant);
        FramesFor(data->ShovelSettings.DigStateData.StateDuration + 0.5f);
        EXPECT_FALSE(shovel->IsDigging());
        EXPECT_FALSE(shovel->IsActive());
        EXPECT_TRUE(inventory.PlantSeedItems().empty()) << "no seed back";
        if (c.left) {
            ASSERT_EQ(Row(0).Plants().size(), 1u) << "nothing removed";
            EXPECT_EQ(Row(0).Plants()[0]->GetPlantData(),
                      Resources::Load<PlantSeedData>(std::string("Data/SeedData/") + c.left)->PlantData);
        } else {
            EXPECT_TRUE(Row(0).IsRowEmpty());
        }
        // Clean the row for the next case.
        for (const Ref<PlantSeedBase>& p : std::vector<Ref<PlantSeedBase>>(Row(0).Plants()))
            p->RemovePlant();
        inventory.RemoveAllPlantItems();
    }
    EXPECT_EQ(Played(data->ShovelSettings.DigClip, shovelSource), 0);
}

// The one harvest path adds an item only for a real harvest: a plant already harvested, or one in its
// harvest shrink, adds nothing more.
TEST_F(TapToolsTest, CollectPlantAddsAnItemOnlyWhenThePlantWasReallyHarvested) {
    PlantSeedBase* plant = PlantDirectly(0, 0, carrotSeed);
    Ripen(*plant);
    seeder->CollectPlant(*plant);
    seeder->CollectPlant(*plant);
    EXPECT_EQ(inventory.PlantItems().size(), 1u);
    EXPECT_EQ(Played(data->PlayerSeederSettings.HarvestClip, seederSource), 1);
}

// A full bag takes nothing, and nothing is lost for it: a ripe plant stays ripe in its row, a dug plant stays
// planted.
TEST_F(TapToolsTest, AFullBagLeavesTheRipePlantAndTheDugPlantInTheirRow) {
    for (std::size_t i = 0; i < PlayerInventory::kMaxPlantItems; ++i)
        inventory.LoadSavedItems(carrotSeed->PlantData, 0.5f, 7);
    inventory.LoadSavedSeedItems(cornSeed, PlayerInventory::kMaxSeedAmount);
    PlantSeedBase* ripe = PlantDirectly(0, -1, carrotSeed);
    PlantSeedBase* growing = PlantDirectly(0, 1, cornSeed);
    Ripen(*ripe);
    LogCapture log;
    TapPlant(*ripe);
    EXPECT_TRUE(ripe->IsReadyToHarvest());
    EXPECT_EQ(Row(0).Plants().size(), 2u);
    EXPECT_TRUE(
        log.ContainsError("Seeder: the bag holds 1000 plants already; the ripe plant stays in its row"));

    shovelUI->OnShovelClick();
    TapPlant(*growing);
    ASSERT_TRUE(shovel->IsDigging());
    FramesFor(data->ShovelSettings.DigStateData.StateDuration + 0.1f);
    EXPECT_FALSE(shovel->IsDigging());
    EXPECT_EQ(Row(0).Plants().size(), 2u);
    EXPECT_EQ(SeedsOf(cornSeed), PlayerInventory::kMaxSeedAmount);
    EXPECT_TRUE(
        log.ContainsError("Shovel: the bag holds 100000 of Corn Seed already; the plant stays in its row"));
    EXPECT_EQ(inventory.PlantItems().size(), PlayerInventory::kMaxPlantItems);
}

} // namespace player_testing
