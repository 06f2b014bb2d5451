// The hire menu in the game scene after the tutorial: its rows, the hire gate, the popup, delete-all and the
// close button's interstitial. The kinds: Guard 40$ (at most 5), Knight 120$ (at most 3).
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/AttackState.h"
#include "game/characters/BossBehaviour.h"
#include "game/characters/BossSpawner.h"
#include "game/characters/DefenderAttack.h"
#include "game/characters/DefenderBehaviour.h"
#include "game/characters/DefenderData.h"
#include "game/characters/DefenderItemUI.h"
#include "game/characters/DefenderSpawner.h"
#include "game/characters/DefenderSpawnerUI.h"
#include "game/economy/PlayerMoney.h"
#include "game/frame/StateMachine.h"
#include "game/entry/GameEntryPoint.h"
#include "game/player/PlayerUIController.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/game/services/ServicesFixture.h"

namespace player_testing {
namespace {

using game::DefenderBehaviour;
using game::DefenderItem_UI;

// Each test begins in the Play scene with the tutorial marked as done and works on the scene's own
// menu, spawner, HUD and money. Rows and buttons are pressed through Tap, so a hire goes the whole
// way from touch to spawner.
class HireMenuTest : public PlayerContentTest {
protected:
    // Replaced at each Open. The accessors below dereference it unchecked, so they need a scene
    // already loaded.
    game::GameEntryPoint* entry = nullptr;

    // The flag is written before Open, so that code reading it while the scene starts already
    // finds 1.
    void SetUp() override {
        PlayerContentTest::SetUp();
        Preferences::SetInt("Tutorial", 1);
        Open();
    }
    // The mediation is reset after the base has torn down, so a fake installed by one test does
    // not reach the next.
    void TearDown() override {
        PlayerContentTest::TearDown();
        engine::AdsMediation::Reset();
    }
    // Also called in the middle of a test to start over with nobody hired. A failed ASSERT here
    // leaves this helper alone; from SetUp it also keeps the test body from running.
    void Open() {
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
        entry = engine->scene().FindObjectOfType<game::GameEntryPoint>();
        ASSERT_NE(entry->GetDefenderSpawnerUI(), nullptr);
        Step(2);
    }
    game::DefenderSpawner_UI& Menu() const { return *entry->GetDefenderSpawnerUI(); }
    game::DefenderSpawner& Spawner() const { return *entry->GetDefenderSpawner(); }
    game::PlayerUIController& Hud() const { return *entry->GetPlayerUIController(); }
    // The index follows Items(): 0 is the Guard, 1 the Knight.
    DefenderItem_UI& Row(int i) const { return *Menu().Items()[static_cast<std::size_t>(i)].Get(); }
    static std::string Count(const DefenderItem_UI& row) {
        return row.transform().Find("Count")->gameObject().GetComponent<Text>()->text;
    }
    game::PlayerMoney& Money() const { return *entry->GetPlayerBehaviour()->GetPlayerMoney(); }
    // Emptying first makes the balance exact whatever it was: 1000 loses 1000, then gains 40.
    void SetBalance(int amount) {
        Money().RemoveMoney(Money().GetCurrentMoneyAmount());
        Money().AddMoney(amount);
    }
    // A finger down and up on the control, as the screen lays it out.
    void Tap(const GameObject& control) {
        // Taken once, before the finger goes down, so both phases report the same point and the
        // gesture has no drag in it, even if the press changes the control's layout.
        Vector2 at = CentreOf(control);
        Touch(0, at, TouchPhase::Began);
        Step();
        Touch(0, at, TouchPhase::Ended);
        Step();
    }
    void OpenMenu() {
        Tap(Hud().OpenDefendersMenuButton()->gameObject());
        RunFor(0.3f);
        ASSERT_TRUE(Menu().IsOpened);
    }
    // Hired straight from the row, whatever the balance.
    void HireFree(int row, int count) {
        // The balance is set to the exact price before each tap, so a hire below the limit leaves
        // 0. Earlier money is lost: a test that cares about the balance sets it after this call.
        // The menu must be open.
        for (int i = 0; i < count; ++i) {
            SetBalance(Row(row).CurrentData()->DefenderCost);
            Tap(Row(row).gameObject());
        }
    }
    // 0 is hidden and 1 is fully grown; the tests judge the popup's visibility by this.
    float PopupScale() const { return Menu().NotEnoughMoneyPopup()->localScale().x; }
};

} // namespace

TEST_F(HireMenuTest, BuiltClosedWithARowPerKindAndOpenedByTheHudButton) {
    ASSERT_EQ(Menu().Items().size(), 2u);
    const struct {
        const char* name;
        const char* cost;
        const char* count;
    } rows[] = {{"Guard", "40$", "0/5"}, {"Knight", "120$", "0/3"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(Row(i).transform().Find("Name")->gameObject().GetComponent<Text>()->text, rows[i].name);
        EXPECT_EQ(Row(i).transform().Find("Price/Cost")->gameObject().GetComponent<Text>()->text, rows[i].cost);
        EXPECT_EQ(Count(Row(i)), rows[i].count);
        EXPECT_EQ(Row(i).transform().Find("Icon")->gameObject().GetComponent<Image>()->sprite,
                  Row(i).CurrentData()->DefenderSkinSprite);
    }
    EXPECT_FALSE(Menu().IsOpened);
    EXPECT_TRUE(Hud().OpenDefendersMenuButton()->gameObject().activeSelf());
    EXPECT_FALSE(Hud().DeleteAllDefendersButton()->gameObject().activeSelf());

    // Put at the left end first, so that the 1 read afterwards can come from the opening alone.
    Menu().Rows()->SetHorizontalNormalizedPosition(0);
    OpenMenu();
    EXPECT_TRUE(Menu().CloseButton()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Menu().Rows()->horizontalNormalizedPosition(), 1) << "scrolled to the right end";
    // No time runs after this tap beyond its own two frames, so the flag and the button must
    // change as the closing begins.
    Tap(Menu().CloseButton()->gameObject());
    EXPECT_FALSE(Menu().IsOpened);
    EXPECT_FALSE(Menu().CloseButton()->gameObject().activeSelf()) << "hidden as the fade-out starts";
}

// The limit of five and the price of 40 are tried from both sides. The last case has money enough
// and is still refused, without the popup, which speaks of a shortage of money alone.
TEST_F(HireMenuTest, TheGateTakesThePriceOnlyBelowTheLimitAndWithTheBalance) {
    struct Case {
        const char* what;
        int hiredBefore;
        int balance;
        bool hires;
        bool popup;
    } cases[] = {
        {"the balance is the price", 0, 40, true, false},
        {"one short of the price", 0, 39, false, true},
        {"at the limit, with money enough", 5, 1000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case: the hires and the popup of the case before would spoil the
        // counts, which start from 0/5.
        Open();
        OpenMenu();
        HireFree(0, c.hiredBefore);
        // Must follow HireFree, which overwrites the balance.
        SetBalance(c.balance);
        std::size_t before = Spawner().SpawnedDefenders().size();
        Tap(Row(0).gameObject());
        // Enough for a popup to have begun growing, which is all that the check for a scale above
        // 0 needs.
        RunFor(0.1f);
        EXPECT_EQ(Spawner().SpawnedDefenders().size(), before + (c.hires ? 1 : 0));
        // A balance of 40 becomes 0, while a refused 39 or 1000 stays whole.
        int left = c.hires ? c.balance - 40 : c.balance;
        EXPECT_EQ(Money().GetCurrentMoneyAmount(), left);
        EXPECT_EQ(Preferences::GetInt("Money"), left) << "the balance saved in the frame of the hire";
        EXPECT_EQ(Count(Row(0)), std::to_string(c.hiredBefore + (c.hires ? 1 : 0)) + "/5");
        EXPECT_EQ(PopupScale() > 0, c.popup);
        EXPECT_TRUE(Menu().IsOpened) << "the menu stays open";
    }
}

// 10 is short of the Knight's 120. The scale is read about 0.3 s, 1.1 s and 1.7 s after the tap:
// grown, still held, gone.
TEST_F(HireMenuTest, TheShortagePopupGrowsStaysAWhileAndShrinks) {
    OpenMenu();
    SetBalance(10);
    Tap(Row(1).gameObject());
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(PopupScale(), 1);
    RunFor(0.8f);
    EXPECT_FLOAT_EQ(PopupScale(), 1) << "held for the record's delay";
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(PopupScale(), 0);
    EXPECT_EQ(Money().GetCurrentMoneyAmount(), 10);
}

TEST_F(HireMenuTest, AHiredDefenderStandsAtTheSpawnPointAndItsDeathFreesItsPlaceInTheRow) {
    OpenMenu();
    HireFree(0, 5);
    ASSERT_EQ(Spawner().SpawnedDefenders().size(), 5u);
    EXPECT_EQ(Count(Row(0)), "5/5");
    DefenderBehaviour* first = Spawner().SpawnedDefenders().front().Get();
    EXPECT_EQ(first->transform().parent()->gameObject().name(), "DefenderSpawnPoint");
    EXPECT_TRUE(Hud().DeleteAllDefendersButton()->gameObject().activeSelf());

    // Damage equal to the full health kills in one blow. No frame runs before the next checks, so
    // the row and the list must follow the death itself.
    first->ApplyDamage(first->GetStartHealth());
    EXPECT_EQ(Count(Row(0)), "4/5");
    EXPECT_EQ(Spawner().SpawnedDefenders().size(), 4u);
    // The fifth place can be taken again, so the death lowered the number the gate compares and
    // not just the text.
    HireFree(0, 1);
    EXPECT_EQ(Count(Row(0)), "5/5");

    // The loop walks a copy, because each death takes its defender out of the spawner's list and
    // would invalidate the iterators.
    for (auto& d : std::vector(Spawner().SpawnedDefenders()))
        d->ApplyDamage(1000);
    EXPECT_EQ(Count(Row(0)), "0/5");
    EXPECT_TRUE(Spawner().SpawnedDefenders().empty());
    EXPECT_TRUE(Hud().DeleteAllDefendersButton()->gameObject().activeSelf()) << "shown while the list is empty";
}

TEST_F(HireMenuTest, DeleteAllSendsEveryHiredDefenderAwayWithoutAWordAndResetsEveryRow) {
    OpenMenu();
    HireFree(0, 2);
    HireFree(1, 1);
    // A copy, since the spawner's own list is emptied. A Ref turns false once its object is gone,
    // which is how the checks below tell who was sent away.
    std::vector<Ref<DefenderBehaviour>> hired = Spawner().SpawnedDefenders();
    ASSERT_EQ(hired.size(), 3u);
    int deaths = 0;
    // Counts to 1 for the defender killed below; if delete-all raised the event for the other two
    // as well, it would reach 3.
    for (auto& d : hired) d->OnDead.Subscribe([&] { ++deaths; });
    // One dies first and shrinks away on its own.
    Ref<DefenderBehaviour> dying = hired[0];
    dying->ApplyDamage(1000);
    // Set after the hires, so that a refund of 40 or 120 would show.
    SetBalance(7);

    Tap(Hud().DeleteAllDefendersButton()->gameObject());
    EXPECT_EQ(Count(Row(0)), "0/5");
    EXPECT_EQ(Count(Row(1)), "0/3");
    EXPECT_FALSE(hired[1]) << "sent away at once";
    EXPECT_FALSE(hired[2]);
    EXPECT_TRUE(dying) << "a dying defender is not listed: it finishes dying";
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Spawner().SpawnedDefenders().empty());
    EXPECT_FALSE(Hud().DeleteAllDefendersButton()->gameObject().activeSelf());
    EXPECT_EQ(Money().GetCurrentMoneyAmount(), 7) << "nothing is paid back";
    // Time for the dying one to finish. Its end must not lower the row again, which was already
    // reset to 0.
    RunFor(1.5f);
    EXPECT_FALSE(dying);
    EXPECT_EQ(Count(Row(0)), "0/5");
}

TEST_F(HireMenuTest, ClosingAsksForTheInterstitialOnlyWhenTheAdsObjectExists) {
    services_testing::FakeAdsMediation* ads = nullptr;
    {
        auto mediation = std::make_unique<services_testing::FakeAdsMediation>();
        // The plain pointer is kept because ownership moves to AdsMediation on the next line; it
        // is valid until TearDown resets that.
        ads = mediation.get();
        AdsMediation::SetInstance(std::move(mediation));
    }
    engine->scene().CreateGameObject("Services")->AddComponent<game::AdInit>();
    Step();
    Open();
    // Counted after the scene has loaded, so that requests made earlier do not enter the
    // comparison.
    std::size_t shown = ads->manager->interstitialShows.size();
    OpenMenu();
    Tap(Menu().CloseButton()->gameObject());
    EXPECT_EQ(ads->manager->interstitialShows.size(), shown + 1);

    engine::Destroy(&game::Ads::Singleton()->gameObject());
    // Gives the destruction a frame to take effect; the assertion then makes sure the second
    // closing really runs without the ads object.
    Step();
    ASSERT_EQ(game::Ads::Singleton(), nullptr);
    OpenMenu();
    Tap(Menu().CloseButton()->gameObject());
    EXPECT_FALSE(Menu().IsOpened);
    EXPECT_EQ(ads->manager->interstitialShows.size(), shown + 1);
}

// The scene's boss spawner reaches every hire: a boss that comes takes every defender from its work, and a
// defender hired while that boss lives goes for it within the hire.
TEST_F(HireMenuTest, EveryDefenderGoesForTheBossThatComesAndAHireWhileItLivesGoesForItAtOnce) {
    // Gives null both for a defender in another state and for an attack without a target, so null
    // below reads as fighting nobody.
    auto target = [](const DefenderBehaviour* d) -> const game::IAttackable* {
        auto* attack = dynamic_cast<const game::AttackState*>(d->GetStateMachine()->CurrentState);
        return attack ? attack->CurrentTarget() : nullptr;
    };
    OpenMenu();
    HireFree(0, 1);
    DefenderBehaviour* before = Spawner().SpawnedDefenders().front().Get();
    RunFor(1);
    EXPECT_EQ(target(before), nullptr) << "no boss yet: it wanders";

    ASSERT_NE(entry->GetBossSpawner(), nullptr);
    game::BossBehaviour* boss = entry->GetBossSpawner()->CreateBoss();
    ASSERT_NE(boss, nullptr);
    // Read with no frame between, so the news of the boss must reach the defender inside
    // CreateBoss.
    EXPECT_EQ(target(before), boss);

    HireFree(1, 1);
    // The newest hire is at the back of the list; the front is still the Guard hired before the
    // boss came.
    DefenderBehaviour* after = Spawner().SpawnedDefenders().back().Get();
    EXPECT_EQ(target(after), boss) << "within the hire, before any frame";

    boss->Dead();
    RunFor(0.2f);
    EXPECT_EQ(target(before), nullptr) << "the boss died: back to walking";
    EXPECT_EQ(target(after), nullptr);
}

} // namespace player_testing
