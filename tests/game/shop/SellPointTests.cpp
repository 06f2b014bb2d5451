/*
 * Tests how the shop's sell screen turns inventory items into money. The fixture builds the
 * screen, the inventory panel and the bar from the game's templates on one HUD, and hands the
 * screen raw pointers to an inventory, its UI and a balance. Tests fill the inventory with saved
 * items, then sell through the bulk buttons or by clicking a cell after SellCurrentItem has begun
 * a sale. They read back the balance, the items left, the tutorial event count and the recorded
 * analytics. Hiding the screen ends a cell sale, so later clicks must pay nothing.
 */
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Screen.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlayerMoney.h"
#include "game/frame/Screen_UI.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerInventoryUI.h"
#include "game/shop/SellPoint.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/GameContentTest.h"

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// The game's sell screen beside the inventory panel and bar, with money and an inventory.
class SellPointTest : public testing_support::GameContentTest {
protected:
    PlayerInventoryUISettings uiSettings;
    PlayerMoneySettings moneySettings;
    std::unique_ptr<PlayerMoney> money;
    // Declared before inventoryUI, which is built on it, so it is also destroyed after it.
    PlayerInventory inventory;
    std::unique_ptr<PlayerInventory_UI> inventoryUI;
    SellPoint_UI* screen = nullptr;
    // Its active state tells whether a cell sale is under way: active after SellCurrentItem,
    // inactive once the screen hides.
    Button* closeInventory = nullptr;
    const PlantSeedData* carrotSeed = nullptr;
    const PlantData* carrot = nullptr;
    // The recording analytics writes here, so the instance must be dropped before this vector
    // dies; TearDown does that.
    std::vector<std::string> events;
    int tutorialEvents = 0;
    // Ties the tutorial subscription, whose lambda captures this, to the life of the fixture.
    Lifetime listener;

    void SetUp() override {
        GameContentTest::SetUp();
        Analytics::SetInstance(std::make_unique<services_testing::RecordingAnalytics>(events));
        Screen::SetSize(1280, 720);
        GameObject* hud = engine->scene().CreateGameObject("HUD");
        hud->AddComponent<Canvas>();
        auto* panel = engine->scene().Instantiate<Screen_UI>(
            *Resources::LoadTemplate("Templates/Player/InventoryScreen"), &hud->transform());
        GameObject* bar =
            engine::Instantiate(*Resources::LoadTemplate("Templates/Player/HotSwapBar"), &hud->transform());
        // The settings must be complete before PlayerInventory_UI is constructed from them below.
        // The bar serves as both the hot swap parent and the parent of its items.
        uiSettings.InventoryParent = panel;
        uiSettings.InventoryItemsParent = RectTransform::Of(panel->gameObject());
        uiSettings.HotSwapParent = RectTransform::Of(*bar);
        uiSettings.HotSwapItemsParent = RectTransform::Of(*bar);
        uiSettings.InventoryItemTemplate =
            TemplateRef<PlayerInventoryItem_UI>(Resources::LoadTemplate("Templates/Player/InventoryItem"));
        uiSettings.InventoryOpenClip = Resources::Load<AudioClip>("Audio/Click");
        // Bare buttons are enough here: the tests need only their click handling and active state,
        // not the HUD's own layout.
        auto button = [&](const char* name) {
            GameObject* b = engine->scene().CreateGameObject(name, &hud->transform());
            b->AddComponent<RectTransform>();
            b->AddComponent<Image>();
            return b->AddComponent<Button>();
        };
        Button* inventoryButton = button("InventoryButton");
        closeInventory = button("CloseInventory");
        inventoryUI = std::make_unique<PlayerInventory_UI>(uiSettings, inventoryButton, closeInventory,
                                                           inventory, hud->AddComponent<AudioSource>());
        inventory.Initialize(nullptr);
        GameObject* avatar = engine->scene().CreateGameObject("Avatar");
        moneySettings.MoneyClip = Resources::Load<AudioClip>("Audio/Click");
        money = std::make_unique<PlayerMoney>(moneySettings, avatar->AddComponent<AudioSource>(),
                                              &avatar->transform());
        screen = engine->scene().Instantiate<SellPoint_UI>(
            *Resources::LoadTemplate("Templates/Shop/SellScreen"), &hud->transform());
        screen->Initialize(&inventory, inventoryUI.get(), money.get());
        screen->OnItemSellTutorial.Subscribe(listener, [this] { ++tutorialEvents; });
        carrotSeed = Resources::Load<PlantSeedData>("Data/SeedData/CarrotSeed");
        carrot = Resources::Load<PlantData>("Data/PlantsData/Carrot");
    }
    void TearDown() override {
        // The UI and the money go before the base class tears down, as both were given objects
        // that live in the scene.
        inventoryUI.reset();
        money.reset();
        Analytics::Reset();
        GameContentTest::TearDown();
    }
    PlayerInventoryItem_UI* Cell(std::size_t i) const { return inventoryUI->InventoryItems().at(i).Get(); }
    // Goes through the cell's button instead of calling the screen, so a listener added twice
    // would show up as a double payment.
    void Click(PlayerInventoryItem_UI* cell) { cell->GetComponent<Button>()->OnPointerClick({}); }
};

} // namespace

// The price is cost times multiplier, rounded to the nearest whole number with exact halves going
// to the even neighbour: 10 x 0.75 = 7.5 gives 8, but 6 x 0.75 = 4.5 gives 4. A seed that costs
// something can therefore sell for nothing, as 1 x 0.5 = 0.5 gives 0. Rounding halves up would
// fail the second of these, and truncating the first.
TEST(SellPriceTest, SeedPricesHalveToEven) {
    struct Case {
        int cost;
        float multiplier;
        int price;
    };
    const Case cases[] = {{10, 0.75f, 8}, {6, 0.75f, 4}, {2, 0.75f, 2}, {3, 0.75f, 2}, {1, 0.5f, 0},
                          {3, 0.5f, 2},   {5, 0.5f, 2},  {0, 0.75f, 0}, {7, 1, 7}};
    for (const Case& c : cases) {
        PlantSeedData seed;
        seed.SeedCost = c.cost;
        seed.SeedSellCostMultiplier = c.multiplier;
        EXPECT_EQ(SellPoint_UI::SeedSellPrice(seed), c.price) << c.cost << " x " << c.multiplier;
    }
}

// Each plant pays its own stored cost, the last argument of LoadSavedItems: 7 + 11 = 18, then 5
// more makes 23. The tutorial event is raised once for the whole bulk sale, not once per plant.
TEST_F(SellPointTest, SellAllPlantsPaysEachPlantOnceAndReportsTheFirstSaleOnce) {
    screen->SellAllItemsButton();
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 0);
    EXPECT_EQ(tutorialEvents, 0) << "nothing sold, nothing raised";
    EXPECT_TRUE(events.empty());

    inventory.LoadSavedItems(carrot, 1.5f, 7);
    inventory.LoadSavedItems(carrot, 2.0f, 11);
    inventory.LoadSavedSeedItems(carrotSeed, 3);
    screen->SellAllItemsButton();
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 18);
    EXPECT_TRUE(inventory.PlantItems().empty());
    EXPECT_EQ(inventory.PlantSeedItems().size(), 1u) << "seeds stay";
    EXPECT_EQ(tutorialEvents, 1);
    EXPECT_EQ(events, std::vector<std::string>{"PlantsAreSold"});
    // This stored key is what a later sale can tell the first one by, so the analytics event stays
    // at one even across separate sales.
    EXPECT_TRUE(Preferences::HasKey("PlantsAreSold"));

    inventory.LoadSavedItems(carrot, 1.0f, 5);
    screen->SellAllItemsButton();
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 23);
    EXPECT_EQ(events.size(), 1u) << "the event is sent once";
}

TEST_F(SellPointTest, ACellSellsItsPlantOrOneSeedAndShowingTwiceListensOnce) {
    inventory.LoadSavedItems(carrot, 1.5f, 7);
    inventory.LoadSavedItems(carrot, 2.0f, 11);
    inventory.LoadSavedSeedItems(carrotSeed, 3);
    screen->SellCurrentItem();
    EXPECT_EQ(tutorialEvents, 0) << "a sale begun has sold nothing yet";
    // Beginning the sale a second time must not add a second listener to the cells; the first
    // click below would then pay more than 7.
    screen->SellCurrentItem();
    EXPECT_TRUE(closeInventory->gameObject().activeSelf());

    Click(Cell(0));
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 7) << "one sale per click, however often the sale was begun";
    EXPECT_EQ(tutorialEvents, 1);
    ASSERT_EQ(inventory.PlantItems().size(), 1u);
    EXPECT_EQ(inventory.PlantItems()[0]->PlantCost, 11) << "the other plant stays";

    // Cells are looked up again after each sale because the list shifts. With one plant left, the
    // plant is cell 0 and the seed stack cell 1; before the first click the seeds were behind two
    // plants.
    PlayerInventoryItem_UI* seedCell = Cell(1);
    Click(seedCell);
    int seedPrice = SellPoint_UI::SeedSellPrice(*carrotSeed);
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 7 + seedPrice);
    // A click sells one seed out of the stack, 3 down to 2, at the rounded sell price and not at
    // the full cost.
    EXPECT_EQ(inventory.PlantSeedItems()[0]->Amount, 2);

    screen->OnHide();
    EXPECT_FALSE(closeInventory->gameObject().activeSelf());
    Click(Cell(0));
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 7 + seedPrice) << "out of shop mode a click sells nothing";
    EXPECT_EQ(tutorialEvents, 2) << "each sale made, and nothing else";
}

TEST_F(SellPointTest, ACellWhoseItemHasAlreadyLeftPaysNothing) {
    inventory.LoadSavedItems(carrot, 1.5f, 7);
    inventory.LoadSavedSeedItems(carrotSeed, 1);
    screen->SellCurrentItem();
    // Both cells are fetched before anything is removed, since the removals below change the
    // inventory that the list of cells mirrors.
    PlayerInventoryItem_UI* plantCell = Cell(0);
    PlayerInventoryItem_UI* seedCell = Cell(1);
    // Gone in the same frame (the shovel, another click): the cells still point at them.
    inventory.RemoveItem(PlantItemRef(plantCell->PlantItem()));
    inventory.RemoveItem(PlantSeedItemRef(seedCell->SeedData()));
    // Called directly to stand for a selection that arrives late. The screen has to check that the
    // item is still in the inventory before it pays, or the same item could be paid for twice.
    screen->OnItemSelected(plantCell);
    screen->OnItemSelected(seedCell);
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 0);
    EXPECT_EQ(tutorialEvents, 0);
}

// The bulk seed sale has its own pricing: a stack of 5 pays SeedCost a single time, with neither
// the amount nor the sell multiplier applied. It also raises no tutorial event and sends no
// analytics, unlike the plant sale.
TEST_F(SellPointTest, SellAllSeedsPaysThePlainCostOncePerStack) {
    inventory.LoadSavedSeedItems(carrotSeed, 5);
    screen->SellAllSeedsButton();
    EXPECT_EQ(money->GetCurrentMoneyAmount(), carrotSeed->SeedCost);
    EXPECT_TRUE(inventory.PlantSeedItems().empty());
    EXPECT_EQ(tutorialEvents, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(SellPointTest, HidingTheScreenEndsTheSale) {
    inventory.LoadSavedItems(carrot, 1.5f, 7);
    screen->Show();
    Steps(2);
    screen->SellCurrentItem();
    Steps(2);
    ASSERT_TRUE(inventoryUI->InventoryScreen()->IsOpened);
    // Hide has to undo all that SellCurrentItem set up: the inventory panel it opened, the close
    // button it activated and the selling on click.
    screen->Hide();
    EXPECT_FALSE(inventoryUI->InventoryScreen()->IsOpened);
    EXPECT_FALSE(closeInventory->gameObject().activeSelf());
    Click(Cell(0));
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 0);
}

TEST_F(SellPointTest, TheButtonsSlideFromOffScreenToTheirAuthoredPlace) {
    // A second copy of the screen, never shown, stands where the screen's layout puts the buttons.
    auto* authored = engine->scene().Instantiate<SellPoint_UI>(
        *Resources::LoadTemplate("Templates/Shop/SellScreen"), screen->transform().parent());
    // Compares world positions, which include every parent's offset, so both copies must hang
    // under the same parent for the numbers to match.
    auto x = [](Screen_UI* s, const char* button) {
        return RectTransform::Of(s->transform().Find(button)->gameObject())->worldPosition().x;
    };
    const float placed = x(authored, "SellCurrent");
    ASSERT_GT(placed, 0) << "on the screen";
    // Off the screen's left edge, beside which the buttons stand.
    constexpr float kStart = -800;
    // The shown copy already waits off screen before the first Show, so the buttons do not flash
    // at their final place.
    EXPECT_FLOAT_EQ(x(screen, "SellAll"), kStart);
    EXPECT_FLOAT_EQ(x(screen, "SellCurrent"), kStart);
    screen->Show();
    // Four steps are enough for the slide to finish in either direction.
    Steps(4);
    EXPECT_NEAR(x(screen, "SellAll"), placed, 0.5f);
    EXPECT_NEAR(x(screen, "SellCurrent"), placed, 0.5f);
    screen->Hide();
    Steps(4);
    EXPECT_FLOAT_EQ(x(screen, "SellCurrent"), kStart);
}
