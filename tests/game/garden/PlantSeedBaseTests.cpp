/*
 * Drives one PlantSeedBase through planting, growth, ripening, harvest, damage and pooling, with
 * small content files written for the purpose. The fixture writes a plant template and two kinds,
 * loads them, and logs the plant's events by name, so a test can compare both which events came
 * and in what order. Time moves only when a test steps the engine: one quarter-second step
 * finishes the scale-in, and four more grow a plant fully at normal speed. A test has to call
 * Plant and get past the scale-in before growth counts.
 */
#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/garden/PlantSeedBase.h"
#include "tests/support/ContentFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace game;

namespace {

// A plant object like a row's, two kinds of it, stepped at exact quarter seconds.
class PlantTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the engine goes before the content folder its
    // data was written to.
    testing_support::ContentFolder content;
    std::unique_ptr<Engine> engine;
    PlantSeedBase* plant = nullptr;
    const PlantData* carrot = nullptr;
    const PlantData* berry = nullptr;
    std::vector<std::string> events;

    // The order matters: the files must be written before content.Load() reads them, and the kinds
    // and the template can be fetched only after that. The two kinds differ in name and harvest
    // type alone, so a difference between them in a test comes from HarvestType.
    void SetUp() override {
        content.Write("Templates/Model.json", R"({"$template": {"name": "Model"}})");
        content.Write("Templates/Plant.json", R"({"$template": {"name": "Plant", "components": [
            {"type": "BoxCollider"},
            {"type": "PlantSeedBase", "modelParent": "#ModelParent",
             "spawnTweenData": {"AnimationDuration": 0.25, "AnimationDelay": 5},
             "readyToHarvestEffect": "#Ready"}],
            "children": [{"name": "ModelParent"},
                         {"name": "Ready", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}})");
        WriteKind("Carrot", "Harvestable", 1, 7);
        WriteKind("Berry", "NotHarvestable", 1, 7);
        content.Write("Data/SeedRarityTypeData.json", R"({"$type": "SeedRarityTypeData",
            "SeedRarityTypeDictionary": {"Common": "#ffffff"}, "SeedRarityTypeLocalizationDictionary": {"Common": "Common"}})");
        ASSERT_TRUE(content.Load()) << content.ErrorText();
        carrot = Resources::Load<PlantData>("Data/PlantsData/Carrot");
        berry = Resources::Load<PlantData>("Data/PlantsData/Berry");
        engine = std::make_unique<Engine>();
        plant = engine->scene().Instantiate<PlantSeedBase>(*Resources::LoadTemplate("Templates/Plant"));
        ASSERT_NE(plant, nullptr);
        // The handlers are attached once and stay through OnPlantReturned, so a test that reuses
        // the plant sees the events of both lives in one list unless it clears it.
        plant->OnPlantGrowFinished.Subscribe([this](PlantSeedBase*) { events.push_back("grown"); });
        plant->OnPlantHarvested.Subscribe([this](PlantSeedBase*) { events.push_back("harvested"); });
        plant->OnPlantRemoved.Subscribe([this](PlantSeedBase*) { events.push_back("removed"); });
        plant->OnDead.Subscribe([this] { events.push_back("dead"); });
        plant->OnDamage.Subscribe([this] { events.push_back("damage"); });
        // A fixed seed makes the weight draws repeat from run to run, which the comparison of two
        // drawn weights in BothHarvestTypes relies on.
        Random::InitState(7);
    }
    // The plant record and its seed record name each other by path, so both must be written for
    // the links to resolve. With a duration of 1, each quarter step is worth 25 percent.
    void WriteKind(const std::string& name, const std::string& harvest, float duration, int price) {
        content.Write("Data/PlantsData/" + name + ".json", R"({"$type": "PlantData", "HarvestType": ")" + harvest +
            R"(", "PlantName": ")" + name + R"(", "PlantModel": "Templates/Model", "PlantIcon": null,
            "PlantWeightRandomRange": [1, 2], "PlantCostPerKilo": )" + std::to_string(price) +
            R"(, "GrowDuration": )" + std::to_string(duration) + R"(, "GrowScale": 2,
            "SeedData": "Data/SeedData/)" + name + R"(Seed", "ColliderCenter": [0, 0.5, 0], "ColliderSize": [1, 1, 1]})");
        content.Write("Data/SeedData/" + name + "Seed.json", R"({"$type": "PlantSeedData", "SeedRarityType": "Common",
            "SeedCost": 5, "SeedName": ")" + name + R"( seed", "SeedImage": null, "PlantData": "Data/PlantsData/)" + name + R"("})");
    }
    // A quarter has an exact binary form, so repeated steps add up without rounding error and
    // tests may compare times with EXPECT_EQ.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Step(0.25f);
    }
    float ModelScale() const { return plant->GetModelTransform()->localScale().x; }
    bool ReadyEffectPlaying() const {
        return plant->transform().Find("Ready")->gameObject().GetComponent<ParticleSystem>()->isPlaying();
    }
};

} // namespace

TEST_F(PlantTest, ScalesInGrowsAndRipensWithADrawnWeight) {
    plant->Plant(carrot);
    EXPECT_EQ(ModelScale(), 0.0f);
    EXPECT_TRUE(plant->IsDead()) << "a fresh plant has no health yet";
    Steps(1); // the scale-in ignores the record's delay and ends: growth starts
    // Two scales are at work: the scale-in brings the plant's own transform to one, while growth
    // scales the model below it, which was zero after planting.
    EXPECT_EQ(plant->transform().localScale(), Vector3::one());
    EXPECT_EQ(plant->GetGrowProgress(), 0);
    Steps(2);
    EXPECT_EQ(plant->GetGrowProgress(), 50);
    EXPECT_FLOAT_EQ(ModelScale(), 1.0f) << "GrowScale 2 at half progress";
    EXPECT_TRUE(events.empty());
    Steps(2);
    EXPECT_EQ(events, (std::vector<std::string>{"grown"}));
    EXPECT_EQ(plant->GetGrowTime(), 1.0f);
    EXPECT_GE(plant->GetPlantWeight(), 1.0f);
    EXPECT_LE(plant->GetPlantWeight(), 2.0f);
    // The cost is cut down to a whole number, not rounded: a weight of 1.5 at 7 per kilo gives
    // 10.5 and costs 10.
    EXPECT_EQ(plant->GetCurrentPlantCost(), static_cast<int>(plant->GetPlantWeight() * 7.0f));
    EXPECT_TRUE(plant->IsReadyToHarvest());
    EXPECT_TRUE(ReadyEffectPlaying());
}

TEST_F(PlantTest, WateringRaisesTheGrowthSpeedUntilReset) {
    plant->Plant(carrot);
    Steps(1);
    plant->OnPlayerGrow(3);
    EXPECT_TRUE(plant->IsWatering());
    // With the multiplier at 3, a quarter second counts as 0.75 s of the 1 s duration, hence 75
    // percent. The last quarter at normal speed then completes it.
    Steps(1);
    EXPECT_EQ(plant->GetGrowProgress(), 75);
    plant->SetGrowMultiplierToDefault();
    EXPECT_FALSE(plant->IsWatering());
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"grown"}));
}

TEST_F(PlantTest, PercentAndPriceTables) {
    struct Case {
        float counter; // of a 1 s kind
        int percent;
        bool ready;
    };
    // Halves go to the even neighbour: 0.5 becomes 0, 1.5 becomes 2, 2.5 becomes 2 and 99.5
    // becomes 100. Readiness follows the rounded percent, so 0.995 s is ready although the full
    // second has not passed.
    const Case cases[] = {{0.005f, 0, false}, {0.015f, 2, false}, {0.025f, 2, false}, {0.994f, 99, false},
                          {0.995f, 100, true}, {1.0f, 100, true}};
    for (const Case& c : cases) {
        plant->OnPlantReturned();
        plant->Plant(carrot);
        Steps(1);
        plant->InitializeGrowTime(c.counter);
        engine->Step(0); // one growth step of no time computes the progress
        EXPECT_EQ(plant->GetGrowProgress(), c.percent) << c.counter;
        EXPECT_EQ(plant->IsReadyToHarvest(), c.ready) << c.counter;
    }
}

TEST_F(PlantTest, AReadyPlantHarvestedBeforeRipenessRipensFirst) {
    plant->Plant(carrot);
    Steps(1);
    // 99.6 percent rounds to 100, so the plant counts as ready while its timer is still short of 1
    // s. The weight is drawn at ripening, so it is still zero here.
    plant->InitializeGrowTime(0.996f);
    engine->Step(0);
    ASSERT_TRUE(plant->IsReadyToHarvest());
    ASSERT_EQ(plant->GetPlantWeight(), 0.0f);
    plant->Harvest();
    EXPECT_GE(plant->GetPlantWeight(), 1.0f) << "the item carries this plant's own weight";
    EXPECT_GT(plant->GetCurrentPlantCost(), 0);
    // Read before any step, while the harvested model still has its size; the quarter second that
    // follows shrinks it to zero and brings the harvested event.
    float scaleAtHarvest = ModelScale();
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"grown", "harvested"}));
    EXPECT_EQ(ModelScale(), 0.0f);
    EXPECT_GT(scaleAtHarvest, 0.0f);
    plant->Harvest();
    EXPECT_EQ(events.size(), 2u) << "a second harvest does nothing";
}

TEST_F(PlantTest, BothHarvestTypes) {
    plant->Plant(berry);
    // One step for the scale-in and four for the second of growth.
    Steps(5);
    float firstWeight = plant->GetPlantWeight();
    plant->Harvest();
    EXPECT_FALSE(plant->IsHarvested()) << "a kind that regrows stays in place";
    EXPECT_FALSE(ReadyEffectPlaying());
    // Regrowth has no scale-in, so four steps are enough for the second ripening, and that draws a
    // new weight.
    Steps(4);
    EXPECT_EQ(events, (std::vector<std::string>{"grown", "grown"}));
    EXPECT_NE(plant->GetPlantWeight(), firstWeight);

    events.clear();
    plant->OnPlantReturned();
    plant->Plant(carrot);
    Steps(5);
    plant->Harvest();
    EXPECT_TRUE(plant->IsHarvested());
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"grown", "harvested"}));
}

TEST_F(PlantTest, DamageUndoesGrowthAndKillsOnce) {
    plant->Plant(carrot);
    Steps(5);
    // Damage takes growth away: 1.0 less 0.5 leaves half, and two quarter steps bring the plant
    // back to ripe.
    plant->ApplyDamage(0.5f);
    engine->Step(0); // the percent follows at the next growth step
    EXPECT_FALSE(plant->IsReadyToHarvest());
    Steps(2);
    EXPECT_EQ(events, (std::vector<std::string>{"grown", "damage", "grown"})) << "a hit ripe plant grows again";
    events.clear();
    // This hit removes all the growth and so kills the plant. The Dead call and the further hit
    // after it must add no events.
    plant->ApplyDamage(1.0f);
    plant->Dead();
    plant->ApplyDamage(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"damage", "removed", "dead"})) << "dead once";
}

TEST_F(PlantTest, APooledPlantForgetsItsEarlierLife) {
    plant->Plant(carrot);
    Steps(5);
    plant->Harvest(); // the shrink runs...
    plant->OnPlantReturned();
    EXPECT_EQ(plant->GetModelTransform(), nullptr) << "the pool takes the model away";
    plant->ApplyDamage(5);
    EXPECT_EQ(events, (std::vector<std::string>{"grown"})) << "a pooled plant takes no damage";
    plant->Plant(berry);
    // This step covers the time in which the old shrink would have ended, and only the scale-in of
    // the new life, so the one grown entry is still the first life's.
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"grown"})) << "...and its end reports nothing in the new life";
    engine->Step(0);
    int models = plant->transform().Find("ModelParent")->childCount();
    EXPECT_EQ(models, 1) << "a reused plant carries one model";
}
