/*
 * Writes a bot's content as JSON files, loads it, and then fills a scene from what was loaded.
 * SetUp has to succeed before the helpers are used: Garden instantiates one of the garden
 * templates written there, and Bot joins a body, a model, a garden and the shared points into one
 * BotBehaviour. The fixture owns the bots, while the UpdateSystem is handed plain pointers to
 * them, so TearDown keeps a fixed order. The random generator is seeded at both ends of a test.
 */
#pragma once
// A small level for the bots: a floor with its navigation mesh, a shop, a sell point and two random points,
// and the content of one bot (its garden of a chosen number of spots, two plant kinds, emojis, a model).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/characters/BotBehaviour.h"
#include "game/characters/BotGarden.h"
#include "game/characters/BotSettings.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/frame/UpdateSystem.h"
#include "game/garden/PlantSeedBase.h"
#include "tests/engine/navigation/NavigationFixture.h"
#include "tests/support/ContentFolder.h"

namespace bot_testing {

using namespace engine;
using namespace game;

class BotFixture : public nav_test::NavigationFixture {
protected:
    testing_support::ContentFolder content;
    // The loaded records are only pointed to, not owned. They stay null when a failed assertion
    // ends SetUp early.
    const BotSettings* settings = nullptr;
    const PlantSeedData* kaleSeed = nullptr;
    const PlantSeedData* berrySeed = nullptr;
    Transform* shop = nullptr;
    Transform* sell = nullptr;
    std::vector<Ref<Transform>> randomPoints;
    UpdateSystem* ticks = nullptr;
    // Held by unique_ptr so that a bot keeps its address when the vector grows: the update loop
    // and the references returned by Bot both depend on that.
    std::vector<std::unique_ptr<BotBehaviour>> bots;

    void SetUp() override {
        // The scale-in lasts 0.25 s, so a test that runs 0.5 s after planting is past it.
        content.Write("Templates/Plant.json", R"({"$template": {"name": "Plant", "components": [
            {"type": "BoxCollider"}, {"type": "PlantSeedBase", "modelParent": "#ModelParent",
             "spawnTweenData": {"AnimationDuration": 0.25}}], "children": [{"name": "ModelParent"}]}})");
        content.Write("Templates/Model.json", R"({"$template": {"name": "Model"}})");
        // The kinds differ in name and HarvestType only. A harvested Kale leaves its spot, while a
        // harvested Berry stays and grows again. The plant and seed records name each other by
        // path: for Kale, Data/PlantsData/Kale points to Data/SeedData/KaleSeed and back, so a
        // renamed file needs both paths changed.
        for (const char* kind : {"Kale", "Berry"}) {
            std::string k = kind;
            content.Write("Data/PlantsData/" + k + ".json",
                          R"({"$type": "PlantData", "HarvestType": ")" +
                              std::string(k == "Kale" ? "Harvestable" : "NotHarvestable") +
                              R"(", "PlantName": ")" + k +
                              R"(", "PlantModel": "Templates/Model", "PlantIcon": null,
                "PlantWeightRandomRange": [1, 2], "PlantCostPerKilo": 3, "GrowDuration": 10, "GrowScale": 1,
                "SeedData": "Data/SeedData/)" +
                              k + R"(Seed", "ColliderCenter": [0, 0, 0], "ColliderSize": [1, 1, 1]})");
            content.Write("Data/SeedData/" + k + "Seed.json",
                          R"({"$type": "PlantSeedData", "SeedRarityType": "Common",
                "SeedCost": 1, "SeedName": ")" +
                              k + R"( seed", "SeedImage": null, "PlantData": "Data/PlantsData/)" + k +
                              R"("})");
        }
        content.Write("Data/SeedRarityTypeData.json", R"({"$type": "SeedRarityTypeData",
            "SeedRarityTypeDictionary": {"Common": "#ffffff"}, "SeedRarityTypeLocalizationDictionary": {"Common": "Common"}})");
        // Only these garden sizes have a template, so another count passed to Garden needs its
        // number added here. One spot, even counts and an odd one cover the rounding of the plant
        // limit, half the spots plus one: 1, 4, 5 and 6 spots give 1, 3, 3 and 4 plants.
        for (int spots : {1, 4, 5, 6}) {
            std::string list, children;
            // For 4 spots the list becomes "#S0" to "#S3" and the children S0 to S3 stand at x = 0
            // to 3. The list puts its comma before an item, but a child ends with one, because
            // BotPoint always follows and keeps the JSON valid.
            for (int i = 0; i < spots; ++i) {
                list += std::string(i ? ", " : "") + "\"#S" + std::to_string(i) + "\"";
                children += R"({"name": "S)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
                            ", 0, 0]}, ";
            }
            content.Write("Templates/Garden" + std::to_string(spots) + ".json",
                          R"({"$template": {"name": "BotGarden", "components": [{"type": "BotGarden",
                "BotPoint": "#BotPoint", "TittleSpawnPoint": "#Tittle", "plantsSpawnPositions": [)" +
                              list + R"(]}],
                "children": [)" +
                              children +
                              R"({"name": "BotPoint", "position": [0, 0, -2]}, {"name": "Tittle"}]}})");
        }
        content.Write("Templates/Body.json", R"({"$template": {"name": "Body"}})");
        content.Write("Templates/BotModel.json",
                      R"({"$template": {"name": "BotModel", "components": [{"type": "Animator"}]}})");
        // The emoji does not loop, so an effect that was started stops by itself instead of
        // playing through the rest of a test.
        content.Write("Templates/Emoji.json", R"({"$template": {"name": "Emoji", "components": [
            {"type": "ParticleSystem", "looping": false, "duration": 0.5, "startLifetime": 0.5}]}})");
        content.Write("Templates/Tittle.json", R"({"$template": {"name": "Tittle", "components": [
            {"type": "GardenTittle", "tittleText": "#Text"}], "children": [{"name": "Text", "components": [{"type": "WorldText"}]}]}})");
        // Read as whole numbers with both ends included, the three chance ranges 0 to 5, 6 to 8
        // and 9 to 10 meet without a gap or an overlap. The waiting ranges differ from point to
        // point, so a mixed-up range can show in the measured time.
        content.Write("Data/Bot.json", R"({"$type": "BotSettings",
            "BotGardenSettings": {"PlantSeeds": ["Data/SeedData/KaleSeed", "Data/SeedData/BerrySeed"],
                "PlantSeedBase": "Templates/Plant", "PlantSeedsPreloadCount": 1, "PlantChance": [0, 5],
                "PlantRemoveChance": [6, 8], "PlantAllRemoveChance": [9, 10]},
            "BotObjectTemplate": "Templates/Body", "BotGardenObjectTemplate": "Templates/Garden4",
            "BotGardenTittle": "Templates/Tittle", "BotModel": "Templates/BotModel",
            "MovementSettings": {"MoveStateData": {"StateName": "Walking"}, "MovementSpeed": 4, "AngleSpeed": 360,
                "StopDistance": 0.5},
            "StartDelay": 1, "ShopPointTimeRange": [2, 4], "SellPointTimeRange": [3, 5], "GardenPointTimeRange": [4, 6],
            "PlayerGardenPointTimeRange": [5, 7], "PlayerRandomPointTimeRange": [6, 8], "EffectsOffset": [0, 2, 0],
            "ShopEffect": "Templates/Emoji", "SellEffect": "Templates/Emoji", "PlayerGardenEffect": "Templates/Emoji",
            "PlantingEffect": "Templates/Emoji"})");
        // All files have to be written by now, since the records below come out of this load. A
        // failure ends SetUp here and prints the loader's own errors.
        ASSERT_TRUE(content.Load()) << content.ErrorText();
        // The path is set before the preferences are reset, so that saved data belongs to this
        // test's folder.
        Application::SetPersistentDataPath(content.path());
        Preferences::Reset();
        settings = Resources::Load<BotSettings>("Data/Bot");
        kaleSeed = Resources::Load<PlantSeedData>("Data/SeedData/KaleSeed");
        berrySeed = Resources::Load<PlantSeedData>("Data/SeedData/BerrySeed");
        // A fixed seed makes the unscripted draws repeat from run to run.
        Random::InitState(5);

        Floor(40, 40);
        shop = Point("Shop", {6, 0, 0});
        sell = Point("Sell", {-6, 0, 0});
        randomPoints = {Point("Random0", {0, 0, 6}), Point("Random1", {0, 0, -6})};
        ticks = scene().CreateGameObject("Ticks")->AddComponent<UpdateSystem>();
    }
    void TearDown() override {
        Random::InitState(5);
        // The bots were built from pointers to agents, models and gardens in the scene, so they go
        // while the engine still holds those objects. The engine is reset by hand because it is
        // inherited: left to the destructors, it would outlive the content folder, a member of
        // this class.
        bots.clear();
        _engine.reset();
        Preferences::Reset();
    }

    Transform* Point(const char* name, Vector3 at) {
        Transform* t = &scene().CreateGameObject(name)->transform();
        t->SetPosition(at);
        return t;
    }
    // A garden of `spots` spots standing at `at`, its pool built from the bot's settings.
    BotGarden* Garden(int spots, Vector3 at = {10, 0, 10}) {
        // Only places the garden. A test that plants in it directly first calls
        // InitializeGardenSettings, as Planted does in BotGardenTest.
        auto* garden =
            Instantiate<BotGarden>(*Resources::LoadTemplate("Templates/Garden" + std::to_string(spots)));
        garden->transform().SetPosition(at);
        return garden;
    }
    // A bot made as the game makes one, ticked by the update loop; its body stands at `at`.
    BotBehaviour& Bot(Vector3 at = {0, 0, 0}) {
        GameObject* body = scene().Instantiate(*settings->BotObjectTemplate);
        // The body is moved before the agent is added below, so the agent starts from `at` and not
        // from the template's position.
        body->transform().SetPosition(at);
        auto* model = scene().Instantiate<Animator>(*settings->BotModel, &body->transform());
        // The count is read before this bot is stored, so gardens line up along z without
        // overlapping: the first at 10, the second at 16, the third at 22.
        BotGarden* garden = Garden(4, {10, 0, 10 + 6.0f * static_cast<float>(bots.size())});
        BotNavigationSettings navigation(garden->BotPoint(), shop, sell, randomPoints);
        auto* agent = body->AddComponent<NavMeshAgent>();
        bots.push_back(
            std::make_unique<BotBehaviour>(*settings, nullptr, model, agent, std::move(navigation), garden));
        ticks->AddUpdatable(bots.back().get());
        return *bots.back();
    }
};

} // namespace bot_testing
