// Taps on a garden from the game's own camera: the follow camera behind the avatar, the HUD's look pad over
// the whole view, the seeder's ray. Every visible free spot of a row plants in that row, also behind young
// plants of the row in front and on the left third of the screen.
#include "tests/game/player/PlayerFixture.h"

#include "engine/render/Camera.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/entry/GameEntryPoint.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerSeeder.h"

namespace player_testing {
namespace {

using namespace game;

class GameCameraTapsTest : public PlayerContentTest {
protected:
    PlayerBehaviour* player = nullptr;
    Garden* garden = nullptr;

    void SetUp() override {
        PlayerContentTest::SetUp();
        Preferences::SetInt("Tutorial", 1);
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
        auto* entry = engine->scene().FindObjectOfType<GameEntryPoint>();
        ASSERT_NE(entry, nullptr);
        player = entry->GetPlayerBehaviour();
        garden = entry->Gardens().front().get();
        ASSERT_TRUE(player && garden);
        const auto* seed = Resources::Load<PlantSeedData>("Data/SeedData/CarrotSeed");
        for (int i = 0; i < 30; ++i) player->GetPlayerInventory()->AddItem(seed);
        player->GetPlayerSeeder().CurrentSeedItem = player->GetPlayerInventory()->PlantSeedItems().front();
        player->PlayerTransform()->SetPosition({-6.5f, 0.1f, 2});
        RunFor(2);
    }
    void Tap(Vector2 at) {
        Touch(0, at, TouchPhase::Began);
        Step();
        Touch(0, at, TouchPhase::Ended);
        Step();
    }
};

} // namespace

// The avatar stands before the first garden, a little to its right, so the garden fills the left half of
// the view; four carrot seedlings stand in the front row, a metre apart. Points are pixels from the top left
// of the 1280 x 720 screen, as in input scripts; the left third ends at 427, and the stick covers the
// corner below 407. Each tap plants exactly where
// it points, in the row it names, until the rows in front would hide the spot: far rows first.
TEST_F(GameCameraTapsTest, EveryVisibleFreeSpotOfARowPlantsThere) {
    const auto& rows = garden->GardenRows();
    ASSERT_EQ(rows.size(), 3u);
    for (float x : {333.0f, 412.0f, 491.0f, 569.0f}) Tap({x, 720 - 422.0f});
    RunFor(1);
    ASSERT_EQ(rows[0]->Plants().size(), 4u) << "the seedlings";

    const struct Case {
        const char* what;
        Vector2 at;
        int row; // -1: no row takes it
    } cases[] = {
        {"back row, behind the gap of the first two seedlings, left third", {367, 378}, 2},
        {"back row, behind the next gap", {448, 378}, 2},
        {"back row, behind the third gap", {529, 378}, 2},
        {"middle row, left of the seedlings, left third", {289, 398}, 1},
        {"middle row, behind the first gap, left third", {373, 400}, 1},
        {"middle row, behind the second gap", {451, 400}, 1},
        {"middle row, behind the third gap", {532, 400}, 1},
        {"middle row, behind a seedling: its grown size takes the tap", {330, 400}, -1},
        {"front row, between the first two seedlings, left third", {373, 419}, 0},
        {"front row, between the next two", {454, 419}, 0},
    };
    const Camera* camera = Camera::main();
    for (const Case& c : cases) {
        std::size_t before[3];
        for (std::size_t r = 0; r < 3; ++r) before[r] = rows[r]->Plants().size();
        Tap({c.at.x, 720 - c.at.y});
        RunFor(0.5f);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(rows[r]->Plants().size(), before[r] + (r == c.row ? 1 : 0)) << c.what << ", row " << r;
        if (c.row < 0 || rows[c.row]->Plants().size() == before[c.row]) continue;
        const Vector3 planted = camera->WorldToScreenPoint(rows[c.row]->Plants().back()->transform().position());
        EXPECT_NEAR(planted.x, c.at.x, 1.5f) << c.what;
        EXPECT_NEAR(720 - planted.y, c.at.y, 1.5f) << c.what;
    }
}

} // namespace player_testing
