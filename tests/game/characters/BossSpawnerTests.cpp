// The boss spawner in the game scene with the game's own content: the countdown on the HUD, bosses made
// by it and by the B key, the health bar, and the countdown's end with the scene.
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/BossBehaviour.h"
#include "game/characters/BossSpawner.h"
#include "game/entry/GameEntryPoint.h"
#include "game/frame/CountdownText.h"
#include "game/frame/HealthBar.h"
#include "tests/support/GameContentTest.h"
#include "tests/support/EditedContent.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace game;

namespace {

constexpr float kDelay = 90; // the Play scene's BossSpawnDelay

class BossSpawnerTest : public testing_support::GameContentTest {
protected:
    GameEntryPoint* entry = nullptr;
    BossSpawner* spawner = nullptr;

    void SetUp() override {
        GameContentTest::SetUp();
        Preferences::SetInt("Tutorial", 1);
        Random::InitState(3);
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
        entry = engine->scene().FindObjectOfType<GameEntryPoint>();
        ASSERT_NE(entry, nullptr);
        spawner = entry->GetBossSpawner();
        ASSERT_NE(spawner, nullptr);
        // The mesh builds in the background; frames of no time pass until it is in.
        auto* surface = engine->scene().FindObjectOfType<NavMeshSurface>();
        for (int i = 0; i < 100000 && surface->IsBuilding(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine->Step(0);
        }
        ASSERT_FALSE(surface->IsBuilding());
    }
    // Seconds of game time in quarter-second frames.
    void RunFor(float seconds) { Steps(static_cast<int>(seconds * 4 + 0.5f)); }
    void PressKey(const char* name) {
        Input::InjectKeyDown(name);
        Input::InjectKeyUp(name);
        Steps(2);
    }
    std::string TimerText() const {
        auto* text = FindNamed<Text>("BossTimerText", true);
        return text ? text->text : "(none)";
    }
    bool PanelShown() const {
        auto* panel = FindNamed<Image>("BossTimerPanel", true);
        return panel && panel->gameObject().activeInHierarchy();
    }
    HealthBar* Bar() const { return engine->scene().FindObjectOfType<HealthBar>(true); }
    bool BarShown() const { return Bar() && Bar()->gameObject().activeInHierarchy() && Bar()->IsOpened; }
    float BarFill() const {
        return Bar()->transform().Find("Fill")->gameObject().GetComponent<Image>()->fillAmount();
    }
    std::vector<BossBehaviour*> Bosses() const { return engine->scene().FindObjectsOfType<BossBehaviour>(); }

    template <class T> T* FindNamed(const char* name, bool includeInactive = false) const {
        for (T* t : engine->scene().FindObjectsOfType<T>(includeInactive))
            if (t->gameObject().name() == name) return t;
        return nullptr;
    }
};

} // namespace

// 90 s: the HUD counts 01:30 down to 00:01 a second apart, the boss comes a second after 00:01 under the
// spawn point and the bar takes the panel's place, following its health; at its death the panel shows 01:30
// again and the next cycle runs the same way.
TEST_F(BossSpawnerTest, TwoFullCountdownCyclesOnTheHud) {
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        std::vector<std::string> shown, expected;
        for (int second = 0; second < kDelay; ++second) {
            shown.push_back(TimerText());
            expected.push_back(CountdownText::Format(kDelay - static_cast<float>(second)));
            EXPECT_TRUE(PanelShown()) << second;
            EXPECT_EQ(spawner->CurrentAliveBossBehaviour(), nullptr) << second;
            if (second > 0) {
                EXPECT_FALSE(BarShown()) << second;
            }
            RunFor(1);
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(expected.back(), "00:01");
        BossBehaviour* boss = spawner->CurrentAliveBossBehaviour();
        ASSERT_NE(boss, nullptr) << "the boss comes when the countdown runs out";
        EXPECT_EQ(boss->transform().parent()->gameObject().name(), "BossSpawnPoint");
        EXPECT_FALSE(PanelShown());
        RunFor(0.5f);
        EXPECT_TRUE(BarShown());
        EXPECT_FLOAT_EQ(BarFill(), 1);
        boss->ApplyDamage(boss->GetStartHealth() / 4);
        RunFor(0.5f);
        EXPECT_FLOAT_EQ(BarFill(), 0.75f);

        boss->Dead();
        EXPECT_EQ(spawner->CurrentAliveBossBehaviour(), nullptr);
        EXPECT_EQ(TimerText(), "01:30") << "the new countdown's first text";
        EXPECT_TRUE(PanelShown());
    }
}

// B during a countdown makes a boss at once and leaves the countdown running; when it runs out a second boss
// comes, the newest is the current one and the bar follows it. Each death is that boss's own: the newest's
// death hands the bar to the other without a countdown, and only the last death starts one.
TEST_F(BossSpawnerTest, BDuringACountdownAndTwoBossesEachHandledForItself) {
    RunFor(30);
    PressKey("B");
    BossBehaviour* first = spawner->CurrentAliveBossBehaviour();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(PanelShown());
    const std::string left = TimerText();
    RunFor(2);
    EXPECT_NE(TimerText(), left) << "the countdown runs on, under the bar";
    RunFor(kDelay - 30);
    BossBehaviour* second = spawner->CurrentAliveBossBehaviour();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first) << "the countdown's own boss";
    EXPECT_EQ(Bosses().size(), 2u);
    EXPECT_TRUE(BarShown());

    second->ApplyDamage(second->GetStartHealth() / 2);
    RunFor(1);
    EXPECT_FLOAT_EQ(BarFill(), 0.5f);
    first->ApplyDamage(first->GetStartHealth() / 4);
    RunFor(1);
    EXPECT_FLOAT_EQ(BarFill(), 0.5f) << "the bar shows the current boss";

    second->Dead();
    EXPECT_EQ(spawner->CurrentAliveBossBehaviour(), first);
    EXPECT_FALSE(PanelShown());
    RunFor(1);
    EXPECT_TRUE(BarShown());
    EXPECT_FLOAT_EQ(BarFill(), 0.75f) << "it follows the boss still alive";
    RunFor(5);
    EXPECT_EQ(Bosses().size(), 1u) << "the dead one is gone";
    EXPECT_EQ(spawner->TimerDuration, 0) << "no countdown while a boss lives";

    first->Dead();
    EXPECT_EQ(spawner->CurrentAliveBossBehaviour(), nullptr);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TimerText(), "01:30");
    RunFor(kDelay);
    EXPECT_NE(spawner->CurrentAliveBossBehaviour(), nullptr) << "one countdown, one boss";
    EXPECT_EQ(Bosses().size(), 1u);
}

// N and P act on every living boss: N hits each for 5, P kills each.
TEST_F(BossSpawnerTest, NAndPReachEveryBoss) {
    PressKey("B");
    PressKey("B");
    std::vector<BossBehaviour*> bosses = Bosses();
    ASSERT_EQ(bosses.size(), 2u);
    PressKey("N");
    for (BossBehaviour* boss : bosses) EXPECT_EQ(boss->GetCurrentHealth(), boss->GetStartHealth() - 5);
    PressKey("P");
    for (BossBehaviour* boss : bosses) EXPECT_TRUE(boss->IsDead());
    EXPECT_EQ(spawner->CurrentAliveBossBehaviour(), nullptr);
    EXPECT_EQ(TimerText(), "01:30");
    RunFor(5);
    EXPECT_TRUE(Bosses().empty());
}

// The countdown ends with the game scene: no boss comes under a spawn point that went with it.
TEST_F(BossSpawnerTest, TheCountdownEndsWithTheScene) {
    RunFor(kDelay - 2);
    LogCapture log;
    engine->RequestSceneLoad("Start");
    RunFor(10);
    EXPECT_TRUE(Bosses().empty());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}


// What would make no boss, one born dead or one that bleeds nothing is refused when the content loads,
// naming the file and the field.
TEST(BossContentTest, RefusedWhenContentLoads) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* error;
    };
    const Case cases[] = {
        {"Scenes/Play.json", "\"BossSpawnDelay\": 90", "\"BossSpawnDelay\": 0",
         "Scenes/Play.json: $scene[0].components[0](GameEntryPoint).bossSpawnerData.BossSpawnDelay: expected a "
         "number above 0"},
        {"Scenes/Play.json", "[\"Data/Bosses/BrambleBoss\", \"Data/Bosses/BoulderBoss\"]", "[]",
         "Scenes/Play.json: $scene[0].components[0](GameEntryPoint).bossSpawnerData.BossData: expected at least "
         "one entry"},
        {"Templates/Boss/Boss.json", "[\"#BloodEffect0\", \"#BloodEffect1\"]", "[]",
         "Templates/Boss/Boss.json: $template.components[2](BossBehaviour).bloodEffects: expected at least one entry"},
        {"Data/Bosses/BrambleBoss.json", "\"StartHealth\": 120", "\"StartHealth\": -5",
         "Data/Bosses/BrambleBoss.json: HealthSettings.StartHealth: expected a number above 0"},
        {"Data/Bosses/BoulderBoss.json", "\"StartHealth\": 200", "\"StartHealth\": 1e39",
         "Data/Bosses/BoulderBoss.json: HealthSettings.StartHealth: expected a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        auto edited = testing_support::EditedContent::Load(c.file, c.from, c.to);
        ASSERT_TRUE(edited.found) << "the content changed: " << c.from;
        EXPECT_FALSE(edited.loaded);
        EXPECT_NE(edited.errors.find(c.error), std::string::npos) << edited.errors;
    }
}
