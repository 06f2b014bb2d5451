// The player's money and inventory as the composite builds them in the game scene: the opening balance,
// the money on the HUD, and the saved inventory restored into the screen's cells.
#include "tests/game/player/PlayerFixture.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/entry/GameEntryPoint.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/frame/Screen_UI.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerUIController.h"

#include <optional>

namespace player_testing {
namespace {

using game::GameEntryPoint;
using game::PlayerBehaviour;

// Runs the real "Play" scene against state seeded beforehand. Each test writes preferences, the
// authored start amount or a saved inventory first and calls Start() afterwards, because the
// player picks these up while the scene loads. The assertions then read the balance, the HUD and
// the inventory screen through the PlayerBehaviour that Start() returns.
class PlayerEconomyTest : public PlayerContentTest {
protected:
    PlayerBehaviour* Start() {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void. A
        // failed load carries on to the lookup, so callers check the result for null.
        EXPECT_TRUE(engine->LoadSceneNow("Play"));
        auto* entry = engine->scene().FindObjectOfType<GameEntryPoint>();
        return entry ? entry->GetPlayerBehaviour() : nullptr;
    }
    // The content is loaded afresh for every test, so a test may retune the authored start amount.
    static void SetStartAmount(int amount) {
        const_cast<game::PlayerData*>(Resources::Load<game::PlayerData>("Data/Player/PlayerData"))
            ->PlayerMoneySettings.StartMoneyAmount = amount;
    }
};

} // namespace

TEST_F(PlayerEconomyTest, OpeningBalanceTable) {
    struct Case {
        int start;
        bool tutorial;
        // Empty leaves the "Money" key unset, which is a different case from a stored 0.
        std::optional<int> stored;
        int balance;
        bool error;
    };
    // The rows fit one rule: begin with the stored money if the tutorial is done, otherwise with
    // the start amount, then add the start amount once if that is below 16. So 15 becomes 15 + 20
    // = 35 while 16 stays 16, and a start of 10 without the tutorial gives 10 + 10 = 20. A stored
    // -5 logs an error and counts as 0, giving 20.
    const Case cases[] = {
        {20, true, 10, 30, false},          {20, true, 15, 35, false},  {20, true, 16, 16, false},
        {20, false, 50, 20, false},         {10, false, 50, 20, false}, {20, true, std::nullopt, 20, false},
        {0, false, std::nullopt, 0, false}, {20, true, -5, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + (c.tutorial ? ", tutorial done" : "") +
                     (c.stored ? ", stored " + std::to_string(*c.stored) : ""));
        // The cases share one test, so the balance stored by the previous case must go first.
        Preferences::DeleteAll();
        if (c.tutorial) Preferences::SetInt("Tutorial", 1);
        if (c.stored) Preferences::SetInt("Money", *c.stored);
        SetStartAmount(c.start);
        // Created before the scene loads to catch its errors, and anew for each case so that one
        // case's error cannot satisfy another.
        LogCapture log;
        PlayerBehaviour* player = Start();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetPlayerMoney()->GetCurrentMoneyAmount(), c.balance);
        // The default of -1 matches no expected balance, so a missing key fails even where 0 is
        // expected.
        EXPECT_EQ(Preferences::GetInt("Money", -1), c.balance) << "every deposit is stored";
        EXPECT_EQ(log.ContainsError("below 0"), c.error);
    }
}

TEST_F(PlayerEconomyTest, TheHudCountsUpToTheOpeningBalanceAndGardensAreBoughtWithIt) {
    Preferences::SetInt("Tutorial", 1);
    Preferences::SetInt("Money", 120);
    PlayerBehaviour* player = Start();
    ASSERT_NE(player, nullptr);
    // 90 frames, giving the counter time to reach its final value.
    RunFor(1);
    EXPECT_EQ(player->GetPlayerUIController()->MoneyText()->text, "120$");
    auto* entry = engine->scene().FindObjectOfType<GameEntryPoint>();
    game::Garden& second = *entry->Gardens()[1];
    ASSERT_FALSE(second.Opened());
    second.BuyGarden();
    EXPECT_TRUE(second.Opened());
    EXPECT_EQ(player->GetPlayerMoney()->GetCurrentMoneyAmount(), 120 - second.GardenCost());
    EXPECT_EQ(entry->GetGardenBuyController()->transform().parent(),
              &player->GetPlayerUIController()->ShopsParent()->transform())
        << "the buy screen stands under the HUD's shops";
}

TEST_F(PlayerEconomyTest, TheSavedInventoryComesBackIntoTheScreensCells) {
    game::PlayerItemsInventoryData record;
    record.plantItemsNames = {"Carrot"};
    // 0.375 is exact in binary, so the weight can be compared with EXPECT_EQ after the round trip.
    record.plantItemsWeight = {0.375f};
    record.plantItemsCost = {5};
    record.seedItemsNames = {"CornSeed"};
    record.seedItemsAmount = {3};
    game::BinarySavingSystem::SavePlayerInventory(record);
    PlayerBehaviour* player = Start();
    ASSERT_NE(player, nullptr);
    game::PlayerInventory_UI* screen = player->PlayerInventoryUI();
    ASSERT_NE(screen, nullptr);
    // One plant plus one seed stack; the plant takes cell 0 and the seeds cell 1.
    ASSERT_EQ(screen->InventoryItems().size(), 2u);
    ASSERT_EQ(screen->HotSwapItems().size(), 2u);
    EXPECT_EQ(screen->InventoryItems()[0]->PlantItem()->PlantWeight, 0.375f);
    EXPECT_EQ(screen->InventoryItems()[1]->SeedData()->Amount, 3);
    EXPECT_TRUE(
        player->GetPlayerUIController()->InventoryUISettings().HotSwapParent->gameObject().activeSelf());
    // The HUD's inventory button opens the panel.
    Touch(0, CentreOf(player->GetPlayerUIController()->InventoryButton()->gameObject()), TouchPhase::Began);
    // An injected touch takes effect with the next frame, so press and release each get their own.
    Step();
    Touch(0, CentreOf(player->GetPlayerUIController()->InventoryButton()->gameObject()), TouchPhase::Ended);
    Step();
    EXPECT_TRUE(screen->InventoryScreen()->IsOpened);
}

} // namespace player_testing
