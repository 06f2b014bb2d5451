/*
 * Exercises garden rows: planting and restoring within their capacity, the blinking hint after a
 * first purchase, when a row hears the shop, and which settings are refused at load. The fixture
 * writes a small content folder, loads it, starts an engine and builds a free garden from it; the
 * tests then call the rows directly and step the engine by fixed amounts before looking at plants,
 * colours and stored keys. The last test needs no engine, since it only loads a settings file and
 * compares the error text.
 */
#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantItem.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlantSeedItem.h"
#include "game/economy/SeedRarityTypeData.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
#include "game/shop/ShopPointUI.h"
#include "tests/support/ContentFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace game;

namespace {

// Rows of two places in a free garden, with a hint of two flashes and one row whose flash has no length.
class GardenRowTest : public ::testing::Test {
protected:
    testing_support::ContentFolder content;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Garden> garden;
    GardenRow* row = nullptr;
    GardenRow* flatRow = nullptr;
    Transform* player = nullptr;
    const PlantData* kind = nullptr;

    // The order matters: files are written before Load reads them, and the engine stands before
    // the garden template is instantiated. A failed Load ends the setup at its assertion, leaving
    // the row pointers null.
    void SetUp() override {
        content.Write("Templates/Plant.json", R"({"$template": {"name": "Plant", "components": [
            {"type": "BoxCollider"}, {"type": "PlantSeedBase", "modelParent": "#ModelParent",
             "spawnTweenData": {"AnimationDuration": 0.25}}], "children": [{"name": "ModelParent"}]}})");
        content.Write("Templates/Model.json", R"({"$template": {"name": "Model"}})");
        content.Write("Data/PlantsData/Kale.json", R"({"$type": "PlantData", "HarvestType": "Harvestable",
            "PlantName": "Kale", "PlantModel": "Templates/Model", "PlantIcon": null, "PlantWeightRandomRange": [1, 2],
            "PlantCostPerKilo": 3, "GrowDuration": 10, "GrowScale": 1, "SeedData": "Data/SeedData/KaleSeed",
            "ColliderCenter": [0, 0, 0], "ColliderSize": [1, 1, 1]})");
        content.Write("Data/SeedData/KaleSeed.json", R"({"$type": "PlantSeedData", "SeedRarityType": "Common",
            "SeedCost": 1, "SeedName": "Kale seed", "SeedImage": null, "PlantData": "Data/PlantsData/Kale"})");
        content.Write("Data/SeedRarityTypeData.json", R"({"$type": "SeedRarityTypeData",
            "SeedRarityTypeDictionary": {"Common": "#ffffff"}, "SeedRarityTypeLocalizationDictionary": {"Common": "Common"}})");
        // These numbers drive the expected values below: two places, two flashes of 0.5 s, and a
        // flash colour of (0.5, 0.25, 0.5) multiplied by the intensity of 2.
        content.Write("Data/Row.json", R"({"$type": "GardenRowSettings", "Capacity": 2, "BlinkingCount": 2,
            "BlinkingIntensity": 2, "BlinkingDuration": 0.5, "BlinkingColor": [0.5, 0.25, 0.5, 1],
            "DefaultColor": [0.9, 0.9, 0.9, 1], "PlantSeedBaseTemplate": "Templates/Plant", "PlantsPreloadCount": 1,
            "RotateYOffset": 90})");
        // Both edge cases sit in one row: no places at all and a flash of zero length. It gives no
        // colours, so the test of the empty flash expects a red of 1 at rest.
        content.Write("Data/FlatRow.json",
                      R"({"$type": "GardenRowSettings", "Capacity": 0, "BlinkingCount": 1,
            "BlinkingIntensity": 2, "BlinkingDuration": 0, "PlantSeedBaseTemplate": "Templates/Plant",
            "PlantsPreloadCount": 0})");
        content.Write("Templates/Garden.json", R"({"$template": {"name": "Garden", "children": [
            {"name": "Row", "components": [{"type": "MeshRenderer", "mesh": "Box"}, {"type": "GardenRow", "settings": "Data/Row"}]},
            {"name": "FlatRow", "components": [{"type": "MeshRenderer", "mesh": "Box"},
                                               {"type": "GardenRow", "settings": "Data/FlatRow"}]}]}})");
        ASSERT_TRUE(content.Load()) << content.ErrorText();
        // The data path becomes part of the key under which an opened garden is remembered, so it
        // is set before the garden is built.
        Application::SetPersistentDataPath(content.path());
        Preferences::Reset();
        Preferences::Load(content.path());
        engine = std::make_unique<Engine>();
        kind = Resources::Load<PlantData>("Data/PlantsData/Kale");
        GameObject* model = engine::Instantiate(*Resources::LoadTemplate("Templates/Garden"));
        // Cost 0 opens the garden at once, so it needs no lock, buy screen or money.
        garden = std::make_unique<Garden>(model, nullptr, nullptr, 0, 0, nullptr, nullptr);
        row = garden->GardenRows()[0].Get();
        flatRow = garden->GardenRows()[1].Get();
        player = &engine->scene().CreateGameObject("Player")->transform();
    }
    void TearDown() override {
        // The garden goes before the engine whose scene holds its objects. Preferences and the
        // content database are global, so clearing them keeps this test's keys and data out of the
        // next one.
        garden.reset();
        engine.reset();
        Preferences::Reset();
        ContentDatabase::Instance().Clear();
    }
    // Four default steps make one second. A quarter is exact in binary, so the sums carry no
    // rounding error and flashes start and end on the expected step.
    void Steps(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            engine->Step(dt);
    }
    Color RowColour(GardenRow* r) const { return r->GetComponent<Renderer>()->activeMaterial().color; }
};

} // namespace

TEST_F(GardenRowTest, PlantsUpToItsPlacesTurnedTowardThePlayer) {
    std::vector<PlantSeedBase*> planted;
    row->OnPlanted.Subscribe([&](PlantSeedBase* p) { planted.push_back(p); });
    PlantSeedItem seeds(kind->SeedData);
    player->SetPosition({5, 0, 0});
    engine->Step(0.02f); // a frame of 0.01 s or more turns a plant all the way
    row->Plant({0, 0, 0}, player, seeds);
    ASSERT_EQ(planted.size(), 1u);
    EXPECT_EQ(planted[0]->GetPlantData(), kind);
    EXPECT_EQ(planted[0]->transform().position(), Vector3::zero());
    // Facing the player is yaw 90; the authored offset adds 90 more.
    EXPECT_NEAR(planted[0]->transform().rotation().EulerAngles().y, 180.0f, 0.01f);
    EXPECT_TRUE(row->HasFreePlaces());
    row->Plant({1, 0, 0}, player, seeds);
    EXPECT_FALSE(row->HasFreePlaces());
    EXPECT_EQ(seeds.Amount, 1) << "the row takes no seed: the seeder does";
    EXPECT_FALSE(flatRow->HasFreePlaces()) << "a row of no places never has one";

    // The two plants above already fill both places, so neither saved plant fits and the count
    // stays at 2. The three lists run in parallel, one entry per plant.
    row->LoadSavedPlants({kind, kind}, {{0, 0, 1}, {0, 0, 2}}, {1, 1});
    EXPECT_EQ(row->Plants().size(), 2u) << "saved plants beyond the places are not restored";
    flatRow->LoadSavedPlants({kind}, {{0, 0, 1}}, {1});
    EXPECT_TRUE(flatRow->IsRowEmpty());
}

TEST_F(GardenRowTest, TheFirstPurchaseHintFlashesAndFades) {
    // The key is stored at once, but the first flash waits a second. Flashes then run from 1.0 to
    // 1.5 s and from 2.0 to 2.5 s, and the steps below look at 0.25, 1.0, 1.25, 1.5, 2.0 and 5.0
    // s.
    row->OnFirstPlantBuy();
    EXPECT_TRUE(Preferences::HasKey("FirstPlantBuy"));
    Steps(1);
    EXPECT_FALSE(row->IsBlinking());
    EXPECT_FLOAT_EQ(RowColour(row).r, 0.9f) << "idle rows show their default colour";
    Steps(3); // the second's wait ends
    ASSERT_TRUE(row->IsBlinking());
    Steps(1); // half of the fade is left: 2 x 0.5 of the flash colour
    EXPECT_FLOAT_EQ(RowColour(row).r, 0.5f);
    EXPECT_FLOAT_EQ(RowColour(row).g, 0.25f);
    Steps(1);
    EXPECT_FALSE(row->IsBlinking());
    EXPECT_FLOAT_EQ(RowColour(row).r, 0.9f);
    Steps(2);
    EXPECT_TRUE(row->IsBlinking()) << "the second flash a second after the first began";
    // Three more seconds end at 5.0 s, a whole second at which an endless series would just be
    // starting another flash.
    Steps(12);
    EXPECT_FALSE(row->IsBlinking()) << "two flashes only";
}

TEST_F(GardenRowTest, AFlashOfNoLengthEndsAtOnce) {
    flatRow->LaunchBlinking();
    engine->Step(0.25f);
    EXPECT_FALSE(flatRow->IsBlinking());
    Color c = RowColour(flatRow);
    // A fade computed as time left over duration would be 0 / 0 here and turn the colour into NaN,
    // so finiteness is checked as well as the final value.
    EXPECT_TRUE(std::isfinite(c.r) && std::isfinite(c.a));
    EXPECT_EQ(c.r, 1.0f);
}

TEST_F(GardenRowTest, RowsHearTheShopsFirstPurchaseFromTheirFirstActiveFrameUntilTheyAreDestroyed) {
    auto* shopRow = engine->scene().CreateGameObject("ShopRow")->AddComponent<ShopPointItem_UI>();
    // Hidden before its first frame (the tutorial hides the gardens at its start), a row hears nothing.
    garden->DeactivateGarden();
    Steps(1);
    shopRow->OnBuy();
    EXPECT_FALSE(Preferences::HasKey("FirstPlantBuy")) << "a row nobody has seen yet stays quiet";
    // A full second, the wait after which a heard purchase would have started its flash.
    Steps(4);
    EXPECT_FALSE(row->IsBlinking());

    garden->ActivateGarden();
    // The rows begin to listen in their first active frame, so one has to pass between showing the
    // garden and buying.
    Steps(1);
    shopRow->OnBuy();
    EXPECT_TRUE(Preferences::HasKey("FirstPlantBuy")) << "shown, a row of the opened garden stored the key";
    Steps(4);
    EXPECT_TRUE(row->IsBlinking());

    // With the key gone, only a row that still hears the purchase could bring it back. Both rows
    // are destroyed, as either one would store it.
    Preferences::DeleteKey("FirstPlantBuy");
    engine->scene().Destroy(&row->gameObject());
    engine->scene().Destroy(&flatRow->gameObject());
    Steps(1);
    shopRow->OnBuy();
    EXPECT_FALSE(Preferences::HasKey("FirstPlantBuy")) << "destroyed rows hear nothing";
}

// A capacity of 2147483647 ran out of memory, 2000000 made every save of the garden fail, and a pool of
// 2147483647 plants made in advance never finished.
TEST(GardenRowContentTest, OutOfRangePlacesAndPoolsAreRefused) {
    // The numbers are text because they are pasted into the JSON. A null expected text means the
    // load must succeed: 1000 and 1000 show that the upper bound is allowed and that the pool may
    // be as large as the capacity.
    struct Case {
        const char* capacity;
        const char* preload;
        const char* expected;
    } cases[] = {
        {"2147483647", "0", "Row.json: Capacity: expected 0 to 1000 places"},
        {"2000000", "0", "Row.json: Capacity: expected 0 to 1000 places"},
        {"-1", "0", "Row.json: Capacity: expected 0 to 1000 places"},
        {"6", "2147483647", "Row.json: PlantsPreloadCount: expected 0 to the row's Capacity (6)"},
        {"6", "-1", "Row.json: PlantsPreloadCount: expected 0 to the row's Capacity (6)"},
        {"1000", "1000", nullptr},
    };
    for (const Case& c : cases) {
        testing_support::ContentFolder content;
        content.Write("Templates/Plant.json", R"({"$template": {"name": "Plant"}})");
        content.Write("Data/Row.json", std::string(R"({"$type": "GardenRowSettings", "Capacity": )") + c.capacity +
                                           R"(, "BlinkingCount": 1, "BlinkingIntensity": 1, "BlinkingDuration": 1,
            "PlantSeedBaseTemplate": null, "PlantsPreloadCount": )" + c.preload + "}");
        EXPECT_EQ(content.Load(), c.expected == nullptr) << c.capacity << " " << c.preload << content.ErrorText();
        if (c.expected) {
            EXPECT_NE(content.ErrorText().find(c.expected), std::string::npos) << content.ErrorText();
        }
        // The database is one shared instance, so it is emptied before the next case loads its own
        // Row.json.
        ContentDatabase::Instance().Clear();
    }
}
