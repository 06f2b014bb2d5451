/*
 * Tests the seed shop from its content file to the purchase. Open builds a fresh shop point,
 * screen, balance and inventory around the offers a test passes in; the point rolls the stock, the
 * screen's rows show it, and a row's TryToBuy moves money, stock and seeds together. Other tests
 * follow what hangs on those steps: the restock countdown, the tutorial blink, analytics, the
 * review prompt and the interstitial asked for on closing. Stored preferences decide several of
 * these, so the order of setting a key and opening the shop matters. The content tests at the end
 * load a written Shop.json without the fixture.
 */
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlayerMoney.h"
#include "game/player/PlayerInventory.h"
#include "game/services/Review.h"
#include "game/shop/ShopPoint.h"
#include "game/shop/ShopPointUI.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/GameContentTest.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using game::Ads;

namespace {

// The game's shop screen on a HUD, a shop point with offers the test writes, money and an inventory.
class ShopPointTest : public testing_support::GameContentTest {
protected:
    // The shop point keeps a pointer to this and the current stock lives in its offers, so tests
    // can read or change CurrentAmount here after Open.
    ShopPointSettings settings;
    PlayerMoneySettings moneySettings;
    std::unique_ptr<PlayerMoney> money;
    std::unique_ptr<PlayerInventory> inventory;
    GameObject* hud = nullptr;
    ShopPoint_UI* screen = nullptr;
    ShopPoint* point = nullptr;
    const PlantSeedData* carrot = nullptr;
    const PlantSeedData* corn = nullptr;
    // Filled by the recording analytics instance, which TearDown resets before this vector is
    // destroyed.
    std::vector<std::string> events;

    void SetUp() override {
        GameContentTest::SetUp();
        Analytics::SetInstance(std::make_unique<services_testing::RecordingAnalytics>(events));
        Screen::SetSize(1280, 720);
        hud = engine->scene().CreateGameObject("HUD");
        hud->AddComponent<Canvas>();
        carrot = Resources::Load<PlantSeedData>("Data/SeedData/CarrotSeed");
        corn = Resources::Load<PlantSeedData>("Data/SeedData/CornSeed");
        // Long enough that no restock interferes with the tests that only step a few frames; the
        // countdown test sets its own value before Open.
        settings.ShopPointRefreshDelay = 60;
        moneySettings.MoneyClip = Resources::Load<AudioClip>("Audio/Click");
    }
    void TearDown() override {
        money.reset();
        inventory.reset();
        Analytics::Reset();
        // A test may have installed its own review service; resetting it keeps it from reaching
        // the next test.
        ReviewService::Reset();
        GameContentTest::TearDown();
    }
    // A fresh shop, screen, balance and inventory each time.
    void Open(std::vector<ShopItem> offers) {
        GameObject* avatar = engine->scene().CreateGameObject("Avatar");
        money = std::make_unique<PlayerMoney>(moneySettings, avatar->AddComponent<AudioSource>(),
                                              &avatar->transform());
        inventory = std::make_unique<PlayerInventory>();
        inventory->Initialize(nullptr);
        screen = engine->scene().Instantiate<ShopPoint_UI>(
            *Resources::LoadTemplate("Templates/Shop/ShopScreen"), &hud->transform());
        // The screen gets its money and inventory before the point is initialized, because the
        // point fills the screen's rows and those rows buy with them.
        screen->Initialize(money.get(), inventory.get());
        settings.ShopItemsList = std::move(offers);
        point = engine->scene().Instantiate<ShopPoint>(*Resources::LoadTemplate("Templates/Shop/ShopPoint"));
        point->Initialize(&settings, screen);
    }
    // Uses at, so a row that was never created fails the test with an exception instead of reading
    // past the list.
    ShopPointItem_UI* Row(std::size_t i) const { return screen->Items().at(i).Get(); }
    std::string RowText(std::size_t i, const char* child) const {
        return Row(i)->transform().Find(child)->gameObject().GetComponent<Text>()->text;
    }
    bool SoldOut(std::size_t i) const {
        return Row(i)->transform().Find("OutOfStock")->gameObject().activeSelf();
    }
    bool BuyEnabled(std::size_t i) const {
        return Row(i)->transform().Find("Buy")->gameObject().GetComponent<Button>()->interactable;
    }
    std::string Timer() const {
        return screen->transform().Find("Timer")->gameObject().GetComponent<Text>()->text;
    }
    // A fake ads SDK, its services object and an Ads object kept across scene loads, the tutorial done:
    // every close of the shop screen asks for an interstitial. Returns the fake's show count so far.
    services_testing::FakeAdsManager& UseAdsAfterTheTutorial() {
        auto mediation = std::make_unique<services_testing::FakeAdsMediation>();
        // The reference is taken before the mediation is moved away. It is valid only while the
        // mediation instance lives, which is why the tests call AdsMediation::Reset after their
        // last look at the count.
        services_testing::FakeAdsManager& ads = *mediation->manager;
        AdsMediation::SetInstance(std::move(mediation));
        engine->scene().CreateGameObject("Services")->AddComponent<AdInit>();
        // Gives the services object a frame of its own before the Ads object is created.
        Steps(1);
        GameObject* adsObject = engine->scene().CreateGameObject("Ads");
        adsObject->AddComponent<Ads>();
        // Without this a scene load would destroy the Ads object too, and a count that stays the
        // same would prove nothing about the shop.
        engine->scene().DontDestroyOnLoad(adsObject);
        Steps(1);
        return ads;
    }
    // Reads the first stack of that kind; a kind the bag does not hold counts as 0.
    int Seeds(const PlantSeedData* kind) const {
        for (auto& s : inventory->PlantSeedItems())
            if (s->Data == kind) return s->Amount;
        return 0;
    }
};

} // namespace

// The stock range excludes its upper end: {1, 2} can only roll 1 and {0, 1} only 0. The tests use
// such one-wide ranges throughout to get a known stock from a random roll.
TEST_F(ShopPointTest, RowsShowTheOffersAndTheirRolledStock) {
    Open({{carrot, {1, 2}}, {corn, {0, 1}}});
    ASSERT_EQ(screen->Items().size(), 2u);
    EXPECT_EQ(RowText(0, "Name"), carrot->SeedName);
    EXPECT_EQ(Row(0)->transform().Find("Buy/Cost")->gameObject().GetComponent<Text>()->text,
              std::to_string(carrot->SeedCost) + "$");
    EXPECT_EQ(RowText(0, "Amount"), "[1]") << "the default range always rolls 1";
    EXPECT_FALSE(SoldOut(0));
    EXPECT_TRUE(BuyEnabled(0));
    EXPECT_EQ(RowText(1, "Amount"), "[0]") << "a range from 0 can roll nothing";
    EXPECT_TRUE(SoldOut(1));
    EXPECT_FALSE(BuyEnabled(1));
    EXPECT_EQ(Row(0)->transform().Find("Icon")->gameObject().GetComponent<Image>()->sprite,
              carrot->SeedImage);
}

// Each row checks that a purchase is all or nothing: money, seeds, stock, event and key either all
// change or all stay. The price is one SeedCost, so balance 1 with extra -1 is a single unit of
// money short.
TEST_F(ShopPointTest, PurchaseTable) {
    struct Case {
        const char* what;
        int balance; // in units of the seed's cost, plus extra
        int extra;
        bool emptyStock;
        bool bought;
        bool bagFull = false;
    };
    const Case cases[] = {
        {"enough money buys", 2, 0, false, true},
        {"exactly the price buys", 1, 0, false, true},
        {"one short buys nothing", 1, -1, false, false},
        {"an empty offer sells nothing even when clicked", 5, 0, true, false},
        // Saved as one seed more than the bag may hold, the whole stack was dropped at the next start.
        {"a stack at the bag's bound takes no more", 5, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open({{carrot, {1, 2}}});
        // The key outlives Open. Left over from an earlier row, it would suppress the analytics
        // event that the next successful row expects.
        Preferences::DeleteKey(carrot->SeedName + "IsBought");
        // Emptied after the screen has drawn its rows, so the refusal must come from the stock
        // itself and not from the look of the row.
        if (c.emptyStock) settings.ShopItemsList[0].CurrentAmount = 0;
        if (c.bagFull) inventory->LoadSavedSeedItems(carrot, PlayerInventory::kMaxSeedAmount);
        int start = c.balance * carrot->SeedCost + c.extra;
        money->AddMoney(start);
        events.clear();
        LogCapture log;
        // Called on the row directly, past the button, so a disabled button cannot hide a missing
        // check.
        Row(0)->TryToBuy();
        EXPECT_EQ(money->GetCurrentMoneyAmount(), c.bought ? start - carrot->SeedCost : start);
        EXPECT_EQ(Seeds(carrot), c.bagFull ? PlayerInventory::kMaxSeedAmount : c.bought ? 1 : 0);
        EXPECT_EQ(settings.ShopItemsList[0].CurrentAmount, c.bought || c.emptyStock ? 0 : 1);
        // Compared with bagFull in every row, so this also proves that the other refusals and the
        // successful purchases do not log this error.
        EXPECT_EQ(
            log.ContainsError("Shop: the bag holds 100000 of Carrot Seed already; the purchase is refused"),
            c.bagFull);
        if (c.bought) {
            EXPECT_EQ(RowText(0, "Amount"), "[0]");
            EXPECT_TRUE(SoldOut(0)) << "the last unit marks the offer sold out";
            EXPECT_FALSE(BuyEnabled(0));
            EXPECT_EQ(events,
                      std::vector<std::string>{"SeedIsBought {\"WhatSeed\":\"" + carrot->SeedName + "\"}"});
            EXPECT_TRUE(Preferences::HasKey(carrot->SeedName + "IsBought"));
        } else {
            EXPECT_TRUE(events.empty());
        }
    }
}

// Two stored markers work differently. The analytics event is limited per seed by a key that the
// purchase writes itself, while OnFirstItemBuy repeats until FirstPlantBuy exists, and buying does
// not write that key: the second purchase still raises it.
TEST_F(ShopPointTest, SeedIsBoughtOncePerSeedAndFirstBuyUntilTheKeyExists) {
    Open({{carrot, {3, 4}}, {corn, {3, 4}}});
    money->AddMoney(10000);
    int firstBuys = 0;
    // OnFirstItemBuy belongs to the class and outlives this test, so the subscription is bound to
    // a local Lifetime along with the local counter it captures.
    Lifetime listener;
    ShopPointItem_UI::OnFirstItemBuy.Subscribe(listener, [&] { ++firstBuys; });
    Row(0)->TryToBuy();
    Row(0)->TryToBuy();
    EXPECT_EQ(firstBuys, 2) << "raised on every purchase while the key is absent";
    Preferences::SetInt("FirstPlantBuy", 1);
    Row(1)->TryToBuy();
    Row(0)->TryToBuy();
    EXPECT_EQ(firstBuys, 2);
    EXPECT_EQ(events.size(), 2u) << "one event per seed name";
    // Carrot was bought three times, which is the whole stock that {3, 4} rolls, and corn once.
    EXPECT_EQ(Seeds(carrot), 3);
    EXPECT_EQ(Seeds(corn), 1);
}

// Four steps make one second of countdown. From 00:03 the readings after 1, 2, 3 and 4 seconds are
// 00:02, 00:01, 00:03 and 00:02, so the restock falls at 3 seconds, the full delay, and the new
// count starts in the same moment.
TEST_F(ShopPointTest, CountdownTextsAndRestock) {
    settings.ShopPointRefreshDelay = 3;
    Open({{carrot, {1, 2}}});
    money->AddMoney(1000);
    Row(0)->TryToBuy();
    ASSERT_TRUE(SoldOut(0));
    EXPECT_EQ(Timer(), "00:03") << "the first text shows at once";
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        Steps(4);
        shown.push_back(Timer());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:02", "00:01", "00:03", "00:02"}))
        << "00:00 never shows; the restock comes a second after 00:01 and counts again";
    EXPECT_EQ(RowText(0, "Amount"), "[1]");
    EXPECT_FALSE(SoldOut(0));
    EXPECT_TRUE(BuyEnabled(0));
}

// Only the first row blinks, but a purchase in any row must stop it, so this buys from the second
// row; the outline has to be switched off as well, not left in its last blink state.
TEST_F(ShopPointTest, TheFirstPurchaseStopsTheBlinkOfTheFirstRow) {
    Open({{carrot, {2, 3}}, {corn, {2, 3}}});
    EXPECT_TRUE(Row(0)->IsBlinking());
    EXPECT_FALSE(Row(1)->IsBlinking());
    money->AddMoney(10000);
    Row(1)->TryToBuy();
    EXPECT_FALSE(Row(0)->IsBlinking());
    EXPECT_FALSE(Row(0)->transform().Find("Outline")->gameObject().activeSelf());
}

TEST_F(ShopPointTest, NoBlinkOnceTheTutorialIsDone) {
    // Set before Open because the first row already blinks, or not, when Open returns.
    Preferences::SetInt("Tutorial", 1);
    Open({{carrot, {2, 3}}});
    EXPECT_FALSE(Row(0)->IsBlinking());
    EXPECT_FALSE(Row(0)->transform().Find("Outline")->gameObject().activeSelf());
}

TEST_F(ShopPointTest, CloseButtonAndZoneOpenAndCloseTheScreen) {
    Open({{carrot, {1, 2}}});
    screen->Show();
    Steps(2);
    ASSERT_TRUE(screen->IsOpened);
    screen->transform().Find("Close")->gameObject().GetComponent<Button>()->OnPointerClick({});
    EXPECT_FALSE(screen->IsOpened);
}

// The stock is 1, so the first click sells out the offer and the second must change nothing,
// although the balance would cover another seed.
TEST_F(ShopPointTest, TheBuyButtonBuysAndAnEmptyOffersButtonDoesNothing) {
    Open({{carrot, {1, 2}}});
    money->AddMoney(1000);
    Button* buy = Row(0)->transform().Find("Buy")->gameObject().GetComponent<Button>();
    buy->OnPointerClick({});
    buy->OnPointerClick({});
    EXPECT_EQ(Seeds(carrot), 1);
    EXPECT_EQ(money->GetCurrentMoneyAmount(), 1000 - carrot->SeedCost);
}

// Corn is the seed that triggers the review; carrot does not. The request is made once, however
// many more corn seeds are bought, and a purchase without a Review object in the scene neither
// fails nor uses up that one request.
TEST_F(ShopPointTest, AReviewIsAskedOnceForTheChosenSeed) {
    Open({{carrot, {5, 6}}, {corn, {5, 6}}});
    money->AddMoney(10000);
    {
        LogCapture log;
        Row(1)->TryToBuy();
        EXPECT_FALSE(log.Contains("ReviewAsked")) << "no review object in the scene: skipped";
    }
    auto* review = engine->scene().Instantiate<Review>(*Resources::LoadTemplate("Templates/Services/Review"));
    ASSERT_EQ(Review::Instance(), review);
    // A new capture, so the count below covers only purchases made with the Review object present.
    LogCapture log;
    Row(0)->TryToBuy();
    EXPECT_FALSE(review->Showed()) << "another seed asks nothing";
    Row(1)->TryToBuy();
    Row(1)->TryToBuy();
    EXPECT_TRUE(review->Showed());
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const LogLine& l) { return l.text == "ReviewAsked"; }),
              1);
    EXPECT_FALSE(log.Contains("Review prompt shown")) << "the service answers on a later frame";
    Steps(3);
    EXPECT_TRUE(log.Contains("Review prompt shown"));
}

// Showed marks that the review was asked for, not that a prompt appeared: it is true here with one
// request and no launch. That is why the second purchase does not try again after the failure.
TEST_F(ShopPointTest, AFailedReviewRequestShowsNoPromptAndIsNotAskedAgain) {
    auto service = std::make_unique<LocalReviewService>(ReviewSettings{true});
    // Ownership moves to ReviewService on the next line; this pointer stays usable until TearDown
    // resets the service.
    LocalReviewService* local = service.get();
    ReviewService::SetInstance(std::move(service));
    auto* review = engine->scene().Instantiate<Review>(*Resources::LoadTemplate("Templates/Services/Review"));
    Open({{corn, {5, 6}}});
    money->AddMoney(10000);
    LogCapture log;
    Row(0)->TryToBuy();
    Steps(3);
    Row(0)->TryToBuy();
    Steps(3);
    EXPECT_TRUE(review->Showed());
    EXPECT_EQ(local->Requests(), 1);
    EXPECT_EQ(local->Launches(), 0);
    EXPECT_FALSE(log.Contains("Review prompt shown"));
    EXPECT_TRUE(log.Contains("review flow request failed"));
    EXPECT_FALSE(log.ContainsError("review")) << "the flow ends silently";
}

// Zero is refused along with negative delays, and the error must name both the file and the field.
TEST(ShopContentTest, ARestockDelayOfZeroOrLessIsRefused) {
    for (const char* delay : {"0", "-5"}) {
        testing_support::ContentFolder content;
        content.Write(
            "Data/Shop.json",
            std::string(R"({"$type": "ShopPointSettings", "ShopItemsList": [], "ShopPointRefreshDelay": )") +
                delay + "}");
        EXPECT_FALSE(content.Load()) << delay;
        EXPECT_NE(content.ErrorText().find(
                      "Shop.json: ShopPointRefreshDelay: expected a number of seconds above 0"),
                  std::string::npos)
            << content.ErrorText();
        // The database is shared by the whole process, so each round empties it before the next
        // content folder is loaded.
        ContentDatabase::Instance().Clear();
    }
}

// A delay past the whole seconds a float counts down never restocks; a stock range out of range rolled a count
// cast from a float past int's range, or below 0, and emptied the offer.
TEST(ShopContentTest, OutOfRangeDelaysAndStockRangesAreRefused) {
    struct Case {
        const char* delay;
        const char* range;
        const char* expected;
    } cases[] = {
        {"1e30", "[1, 2]", "Shop.json: ShopPointRefreshDelay: expected a number of seconds above 0, at most 16777216"},
        {"60", "[1e10, 2e10]", "Shop.json: ShopItemsList[0].PlantSeedsRandomCount: expected a stock range within 0 "
                               "to 100000"},
        {"60", "[-3, 2]", "ShopItemsList[0].PlantSeedsRandomCount: expected a stock range"},
        {"60", "[1, 100001]", "ShopItemsList[0].PlantSeedsRandomCount: expected a stock range"},
        {"16777216", "[0, 100000]", nullptr},
    };
    for (const Case& c : cases) {
        testing_support::ContentFolder content;
        content.Write("Data/Shop.json", std::string(R"({"$type": "ShopPointSettings", "ShopItemsList": [
            {"PlantSeedData": null, "PlantSeedsRandomCount": )") + c.range + R"(}], "ShopPointRefreshDelay": )" +
                                            c.delay + "}");
        EXPECT_EQ(content.Load(), c.expected == nullptr) << c.delay << " " << c.range << content.ErrorText();
        if (c.expected) {
            EXPECT_NE(content.ErrorText().find(c.expected), std::string::npos) << content.ErrorText();
        }
        ContentDatabase::Instance().Clear();
    }
}

// The count goes up by one for a normal close and by one more when the point is deactivated, since
// that closes the open screen as well. Before the tutorial key exists, and when the scene is torn
// down, it must stay as it was.
TEST_F(ShopPointTest, ClosingAsksForAnInterstitialOnlyAfterTheTutorialAndNotAtTeardown) {
    // The Ads object outlives the load below, so only the shop's own teardown is watched.
    services_testing::FakeAdsManager& ads = UseAdsAfterTheTutorial();
    Open({{carrot, {1, 2}}});
    Steps(20);
    Preferences::DeleteKey("Tutorial");                      // the services object records it
    const std::size_t before = ads.interstitialShows.size(); // the Ads object's own start
    auto openAndClose = [&] {
        screen->Show();
        Steps(2);
        screen->Hide();
        Steps(2);
    };
    openAndClose();
    EXPECT_EQ(ads.interstitialShows.size(), before) << "no ad before the tutorial is done";
    Preferences::SetInt("Tutorial", 1);
    openAndClose();
    EXPECT_EQ(ads.interstitialShows.size(), before + 1);
    screen->Show();
    Steps(2);
    point->gameObject().SetActive(false);
    EXPECT_FALSE(screen->IsOpened) << "deactivating the point closes its screen";
    EXPECT_EQ(ads.interstitialShows.size(), before + 2);
    point->gameObject().SetActive(true);
    screen->Show();
    Steps(2);
    // The screen is open at this moment, so the load destroys it in the one state where closing
    // could ask for an ad.
    engine->LoadSceneNow("Start");
    Steps(1);
    EXPECT_EQ(ads.interstitialShows.size(), before + 2) << "the scene's teardown asks for no ad";
    AdsMediation::Reset();
}

// Either half of the shop going away while the screen is open asks for no ad: the shop point destroyed
// with its screen still standing, and a screen already destroyed that something still closes in that frame.
TEST_F(ShopPointTest, ATeardownOfEitherHalfAsksForNoInterstitial) {
    services_testing::FakeAdsManager& ads = UseAdsAfterTheTutorial();
    Preferences::SetInt("Tutorial", 1);
    Open({{carrot, {1, 2}}});
    screen->Show();
    // Enough frames for the Ads object's own start to pass, so that the count taken next moves
    // only if the shop asks for an ad.
    Steps(20);
    const std::size_t before = ads.interstitialShows.size();
    // Destruction differs from the deactivation in the test above: SetActive(false) asks for an
    // ad, while Destroy must not.
    Destroy(&point->gameObject());
    Steps(2);
    EXPECT_EQ(ads.interstitialShows.size(), before) << "the shop point's teardown";

    // The screen is a child of the HUD and goes with it. Hide is called before the next step,
    // while the object is already marked for destruction but still in memory.
    Destroy(hud);
    screen->Hide(); // the raw pointer holds for the rest of the frame
    Steps(2);
    EXPECT_EQ(ads.interstitialShows.size(), before) << "the screen's teardown";
    AdsMediation::Reset();
}
