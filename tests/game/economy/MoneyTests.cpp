/*
 * Checks how a money balance answers deposits, withdrawals and price checks, and how a text view
 * counts towards it. A change calls the listeners first, then plays the sound and writes the
 * "Money" preference, and a deposit also plays a particle effect; a refused amount does none of
 * this. The tests build PlayerMoney from the fixture's settings, audio source and avatar, and read
 * the outcome through the balance, the preferences and the two logs.
 */
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerMoney.h"
#include "tests/support/GameContentTest.h"

#include <limits>
#include <optional>
#include <utility>

using namespace engine;
using namespace game;

namespace {

// Money on an avatar-like object with its own source, the effect from the game's template.
class MoneyTest : public testing_support::GameContentTest {
protected:
    PlayerMoneySettings settings;
    GameObject* avatar = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        GameContentTest::SetUp();
        settings.StartMoneyAmount = 20;
        settings.AudioSourceVolume = 0.4f;
        settings.MoneyClip = Resources::Load<AudioClip>("Audio/Click");
        settings.MoneyEffect =
            TemplateRef<ParticleSystem>(Resources::LoadTemplate("Templates/Player/MoneyEffect"));
        NewAvatar();
    }
    // Replaces both pointers and leaves the earlier avatar in the scene. Effect() searches under
    // the current avatar, so a test that needs a fresh effect calls this before it builds the next
    // PlayerMoney.
    void NewAvatar() {
        avatar = engine->scene().CreateGameObject("Avatar");
        source = avatar->AddComponent<AudioSource>();
    }
    // Null until a PlayerMoney has been built on this avatar, since its constructor makes the
    // effect as a child.
    ParticleSystem* Effect() const { return avatar->GetComponentInChildren<ParticleSystem>(); }
};

} // namespace

TEST_F(MoneyTest, ConstructionMakesTheEffectAndTunesTheSource) {
    PlayerMoney money(settings, source, &avatar->transform());
    // StartMoneyAmount is 20, yet the balance is 0: construction does not pay it out.
    EXPECT_EQ(money.GetCurrentMoneyAmount(), 0);
    ASSERT_NE(Effect(), nullptr);
    EXPECT_EQ(Effect()->transform().parent(), &avatar->transform());
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_FALSE(Preferences::HasKey("Money")) << "nothing is read or written at construction";
}

TEST_F(MoneyTest, DepositsAndWithdrawalsTable) {
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        int start;
        bool add;
        int amount;
        int balance;
        // The listener's arguments, new balance first and old one second. An empty value means a
        // refusal, and the loop then also expects a false return, no sound and no stored key.
        std::optional<std::pair<int, int>> event;
        bool effect;
        bool error;
    };
    // The last row adds 10 to most - 2: the balance rises by 2 to most instead of overflowing, and
    // this still counts as a change with its event, sound and effect.
    const Case cases[] = {
        {"a deposit of 0 still counts", 7, true, 0, 7, std::pair{7, 7}, true, false},
        {"a deposit", 7, true, 5, 12, std::pair{12, 7}, true, false},
        {"a withdrawal of the whole balance", 7, false, 7, 0, std::pair{0, 7}, false, false},
        {"a withdrawal beyond the balance does nothing", 7, false, 8, 7, std::nullopt, false, false},
        {"a negative deposit is refused", 7, true, -5, 7, std::nullopt, false, true},
        {"a negative withdrawal is refused", 7, false, -5, 7, std::nullopt, false, true},
        {"the balance stops at the largest whole number", most - 2, true, 10, most, std::pair{most, most - 2},
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewAvatar();
        PlayerMoney money(settings, source, &avatar->transform());
        money.AddMoney(c.start);
        // The starting deposit has stored the key and started the effect. Both are cleared here,
        // and the listener and logs are attached afterwards, so the checks see the tested call
        // alone.
        Preferences::DeleteKey("Money");
        Effect()->Stop();
        std::vector<std::pair<int, int>> events;
        money.OnMoneyChange.Subscribe([&](int now, int before) { events.emplace_back(now, before); });
        AudioLog sounds;
        LogCapture log;
        const bool acted = c.add ? money.AddMoney(c.amount) : money.RemoveMoney(c.amount);
        EXPECT_EQ(acted, c.event.has_value()) << "it says whether the balance changed";
        EXPECT_EQ(money.GetCurrentMoneyAmount(), c.balance);
        EXPECT_EQ(events.size(), c.event ? 1u : 0u);
        if (c.event && !events.empty()) {
            EXPECT_EQ(events.front(), *c.event);
        }
        EXPECT_EQ(sounds.Entries().size(), c.event ? 1u : 0u) << "one sound per change";
        EXPECT_EQ(Preferences::HasKey("Money"), c.event.has_value());
        if (c.event) {
            EXPECT_EQ(Preferences::GetInt("Money"), c.balance);
        }
        EXPECT_EQ(Effect()->isPlaying(), c.effect) << "the effect plays on deposits only";
        EXPECT_EQ(!log.Errors().empty(), c.error);
    }
}

TEST_F(MoneyTest, EnoughMoneyIncludesTheExactPriceAndListenersRunBeforeTheStore) {
    PlayerMoney money(settings, source, &avatar->transform());
    money.AddMoney(30);
    EXPECT_TRUE(money.IsEnoughMoney(30));
    EXPECT_FALSE(money.IsEnoughMoney(31));
    AudioLog sounds;
    // Neither start value can pass the checks below, so a listener that is not called fails the
    // test.
    int storedDuringEvent = -1;
    std::size_t soundsDuringEvent = 99;
    money.OnMoneyChange.Subscribe([&](int, int) {
        storedDuringEvent = Preferences::GetInt("Money");
        soundsDuringEvent = sounds.Entries().size();
    });
    money.RemoveMoney(10);
    // 30 is what the deposit stored; the withdrawal to 20 is written after the listeners return.
    EXPECT_EQ(storedDuringEvent, 30);
    EXPECT_EQ(soundsDuringEvent, 0u);
    EXPECT_EQ(Preferences::GetInt("Money"), 20);
}

TEST_F(MoneyTest, TheHudCountsToEachNewBalanceWithAPulse) {
    PlayerMoney money(settings, source, &avatar->transform());
    Text* text = engine->scene().CreateGameObject("MoneyText")->AddComponent<Text>();
    text->text = "authored";
    TweenData tween;
    tween.AnimationDuration = 1;
    tween.ScaleFactor = 1.5f;
    PlayerMoney_UI view(money, text, tween);
    money.AddMoney(40);
    EXPECT_EQ(text->text, "authored") << "the count starts on the next frame";
    // The duration is 1 and two steps reach half way, so a step is a quarter of a second. The text
    // shows 40 * 0.5 = 20 and the scale is 1 + 0.5 * 0.5 = 1.25; the "$" joins when the count
    // ends.
    Steps(2); // half way
    EXPECT_EQ(text->text, "20");
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 1.25f);
    Steps(2);
    EXPECT_EQ(text->text, "40$");
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 1.5f);
    Steps(4);
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 1.0f) << "the pulse scales back down";
    money.RemoveMoney(15);
    Steps(4);
    EXPECT_EQ(text->text, "25$");
}
