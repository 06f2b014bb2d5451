// The bots of the game scene as the entry object makes them, with the game's own content.
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "game/characters/BotGarden.h"
#include "game/characters/BotNameTagUI.h"
#include "game/characters/GardenTittle.h"
#include "game/economy/PlantSeedItem.h"
#include "game/entry/GameEntryPoint.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/PlayerInventory.h"
#include "tests/support/GameContentTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace engine;
using namespace game;

namespace {

// Runs against the loaded Play scene, so the counts and names expected below come from the game's
// content and change with it.
class BotsInPlayTest : public testing_support::GameContentTest {
protected:
    GameEntryPoint* entry = nullptr;

    void SetUp() override {
        GameContentTest::SetUp();
        // Set before the scene loads, so code that reads the preference while the scene starts
        // already finds 1.
        Preferences::SetInt("Tutorial", 1);
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
        entry = engine->scene().FindObjectOfType<GameEntryPoint>();
        ASSERT_NE(entry, nullptr);
    }
    void TearDown() override {
        // Seeds the shared generator again, so that the draws made in this test do not carry over
        // into the next one.
        Random::InitState(5);
        GameContentTest::TearDown();
    }
};

} // namespace

// Follows one name through the objects made for a bot: the garden title has to show an authored
// name, and the tag that follows the bot's body has to show the same one.
TEST_F(BotsInPlayTest, EachBotHasItsGardenATitleAndANameTagUnderANameOfItsOwn) {
    const auto& bots = entry->Bots();
    ASSERT_EQ(bots.size(), 3u);
    // Six names for three bots. A set also suits the names collected below: a name drawn twice
    // would leave it with fewer than three entries.
    const std::set<std::string> authored = {"Maple", "Juniper", "Basil", "Clover", "Rowan", "Hazel"};
    std::vector<BotNameTagUI*> tags = engine->scene().FindObjectsOfType<BotNameTagUI>();
    ASSERT_EQ(tags.size(), 3u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < bots.size(); ++i) {
        SCOPED_TRACE(i);
        BotGarden* garden = bots[i]->GetBotGarden();
        ASSERT_NE(garden, nullptr);
        // Bot i belongs to spawn point i, so the order of the bots has to match the numbering of
        // the points in the scene.
        EXPECT_EQ(garden->transform().parent()->gameObject().name(),
                  "BotGardenSpawnPoint" + std::to_string(i));
        auto* tittle = garden->gameObject().GetComponentInChildren<GardenTittle>();
        ASSERT_NE(tittle, nullptr);
        const std::string name = tittle->TittleText()->text;
        EXPECT_TRUE(authored.contains(name)) << name;
        names.insert(name);
        Transform* body = &bots[i]->Movement().Agent()->transform();
        // The tag is looked up by the body it follows, because the order in which the scene search
        // returns the tags need not match the order of the bots.
        auto tag = std::find_if(tags.begin(), tags.end(),
                                [&](BotNameTagUI* t) { return t->BotTransform() == body; });
        ASSERT_NE(tag, tags.end());
        EXPECT_EQ((*tag)->BotNameText()->text, name) << "the title and the tag show one name";
        // The tag hangs under the garden UI controller and not under the bot, so it does not
        // inherit the bot's rotation and has to follow its position by itself.
        EXPECT_EQ((*tag)->transform().parent(), &entry->GetGardenUIController()->transform());
        EXPECT_EQ(bots[i]->GetNavigationSettings().RandomPointsList().size(), 5u);
    }
    EXPECT_EQ(names.size(), 3u) << "no name is drawn twice";
    // Three bots plus the player and the plants controller make 5. Another updatable registered at
    // start changes this count.
    EXPECT_EQ(entry->GetUpdateSystem()->Count(), 5u) << "after the player and the plants controller";
}

// The list of player gardens is taken once, when a bot is made. PlayerGardens and
// PlayerGardensTransform run in parallel, so index 0 means the same garden in both.
TEST_F(BotsInPlayTest, ABotKnowsOnlyThePlayerGardensOpenWhenItWasMade) {
    const auto& gardens = entry->Gardens();
    for (const auto& bot : entry->Bots()) {
        const BotNavigationSettings& nav = bot->GetNavigationSettings();
        ASSERT_EQ(nav.PlayerGardens.size(), 1u) << "the free garden only";
        EXPECT_EQ(nav.PlayerGardens[0], gardens[0].get());
        EXPECT_EQ(nav.PlayerGardensTransform[0].Get(), gardens[0]->GardenTransform());
    }
    gardens[1]->OpenGarden();
    for (const auto& bot : entry->Bots())
        EXPECT_EQ(bot->GetNavigationSettings().PlayerGardens.size(), 1u) << "opened later, never added";

    // At a player garden the emoji shows only when a row holds a plant.
    BotBehaviour& bot = *entry->Bots()[0];
    // The callback is called directly, which spares walking the bot to the garden. The two calls
    // differ only in the planted row between them, so the row is what starts the emoji.
    bot.PlayerGardenCallback(gardens[0].get());
    EXPECT_FALSE(bot.PlayerGardenEmoji()->isPlaying());
    GardenRow* row = gardens[0]->GardenRows()[0].Get();
    PlantSeedItem seeds(Resources::Load<PlantSeedData>("Data/SeedData/CarrotSeed"));
    row->Plant(row->transform().position(), nullptr, seeds);
    bot.PlayerGardenCallback(gardens[0].get());
    EXPECT_TRUE(bot.PlayerGardenEmoji()->isPlaying());
}

// Takes the player's path to a bot's plant: the seeder collects it, the inventory gains an item at
// once, and the garden gets its spot back only after the shrink.
TEST_F(BotsInPlayTest, APlantThePlayerHarvestsFromABotGardenFreesItsSpot) {
    BotGarden& garden = *entry->Bots()[0]->GetBotGarden();
    ASSERT_TRUE(garden.Plant(Resources::Load<PlantSeedData>("Data/SeedData/RadishSeed")));
    PlantSeedBase* plant = garden.Plants()[0].Get();
    Transform* spot = garden.UsedSpots()[0].Get();
    // A grow time of 100 is meant to be past the end of growth, and the steps after it let the
    // plant notice that it is ripe.
    plant->InitializeGrowTime(100);
    Steps(4);
    ASSERT_TRUE(plant->IsReadyToHarvest());

    PlayerBehaviour* player = entry->GetPlayerBehaviour();
    player->GetPlayerSeeder().CollectPlant(*plant);
    EXPECT_EQ(player->GetPlayerInventory()->PlantItems().size(), 1u)
        << "the player's tools act on bot plants";
    Steps(4); // the harvested plant shrinks, then leaves
    EXPECT_TRUE(garden.Plants().empty());
    EXPECT_TRUE(garden.UsedSpots().empty());
    EXPECT_EQ(garden.FreeSpots().size(), 6u);
    // A freed spot is appended to the list, so with all 6 spots free the one just used is the
    // last. The plant can still be read below because it is switched off, not destroyed.
    EXPECT_TRUE(garden.FreeSpots().back().Is(spot));
    EXPECT_FALSE(plant->gameObject().activeSelf());
}

TEST_F(BotsInPlayTest, NameTagsFloatAtTheirOffsetOverTheBotTurnedTowardTheCamera) {
    // One frame has to pass before the tags stand over their bots.
    Steps(1, 1.0f / 60);
    Transform* camera = &Camera::main()->transform();
    for (BotNameTagUI* tag : engine->scene().FindObjectsOfType<BotNameTagUI>()) {
        Transform* bot = tag->BotTransform();
        ASSERT_NE(bot, nullptr);
        EXPECT_LT(Vector3::Distance(tag->transform().position(), bot->position() + Vector3{0, 2.45f, 0}),
                  1e-4f);
    }
    // The turn itself, from facing away, in a frame of 1/60 s (all the way) and of 1/200 s (half of it).
    BotNameTagUI* tag = engine->scene().FindObjectOfType<BotNameTagUI>();
    Transform& t = tag->transform();
    // Only the heading toward the camera is kept. The camera's height would add a pitch, which the
    // tag must not take on.
    const float yaw = Quaternion::LookRotation(camera->position() - t.position()).EulerAngles().y;
    for (float dt : {1.0f / 60, 1.0f / 200}) {
        SCOPED_TRACE(dt);
        Steps(1, dt);
        // Turned away after the step, so the tag's own update in that frame cannot have used up
        // part of the 90 degrees. The step is there to set the frame time that RotateUIItem works
        // with.
        t.SetRotation(Quaternion::Euler(0, yaw + 90, 0));
        tag->RotateUIItem(camera, &t);
        float turned = 90 - Quaternion::Angle(t.rotation(), Quaternion::Euler(0, yaw, 0));
        // The share turned is the frame time times 100, capped at 1. At 1/60 s that is 1.67, cut
        // to 1, so all 90 degrees; at 1/200 s it is 0.5, so 45 degrees.
        EXPECT_NEAR(turned, std::min(1.0f, dt * 100) * 90, 0.05f);
        EXPECT_NEAR(t.rotation().EulerAngles().x, 0, 1e-3f) << "about the vertical only";
    }
}
