/*
 * Checks small helpers by their exact results: logged and stored analytics events, the saved quit
 * time, divisor and range arithmetic, object pooling and countdown text. Tests that touch disk or
 * the clock run on a fixture that points the application at a temporary folder and undoes its
 * global changes afterwards. The others need no set-up and work on plain values or local objects.
 */
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WallClock.h"
#include "engine/services/Analytics.h"
#include "game/frame/AnalyticsEventManager.h"
#include "game/frame/CountdownText.h"
#include "game/frame/DateTimeTool.h"
#include "game/frame/MathHelper.h"
#include "game/frame/PoolBase.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;
using namespace game;

namespace {
class DataDirTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    void SetUp() override {
        Application::SetPersistentDataPath(dir.path());
        // Preferences are static, so values left by an earlier test are dropped before loading
        // from the new folder. The quit time test relies on this for its first check, where no
        // record may exist.
        Preferences::Reset();
        Preferences::Load(dir.path());
        Analytics::Reset();
    }
    void TearDown() override {
        // A test may have fixed the clock; without this, later tests would keep reading that
        // frozen time.
        WallClock::UseSystem();
        Preferences::Reset();
    }
};
} // namespace

TEST_F(DataDirTest, AnalyticsEventsCarryOneEscapedTextParameter) {
    struct Case {
        const char* value;
        const char* json;
    };
    const Case cases[] = {
        {"abc", R"({"WhatSeed":"abc"})"},
        {"", R"({"WhatSeed":""})"},
        {"say \"hi\"\\", R"({"WhatSeed":"say \"hi\"\\"})"},
        {"a\tb\nc\rd\be\ff", R"({"WhatSeed":"a\tb\nc\rd\be\ff"})"},
        {"M\xC3\xB6hre", R"({"WhatSeed":"M\u00f6hre"})"},
        {"\x01~", R"({"WhatSeed":"\u0001~"})"},
        {"\xF0\x9F\x8C\xB1", R"({"WhatSeed":"\ud83c\udf31"})"},
    };
    LogCapture log;
    std::string expectedFile;
    for (const Case& c : cases) {
        AnalyticsEventManager::OnEvent("SeedIsPlanted", "WhatSeed", c.value);
        EXPECT_TRUE(log.Contains(std::string("SeedIsPlanted, ") + c.json)) << c.json;
        // Builds the file as one JSON object per line, in sending order, so the final comparison
        // also catches missing, extra or reordered events.
        expectedFile += std::string(R"({"event":"SeedIsPlanted","parameters":)") + c.json + "}\n";
    }
    AnalyticsEventManager::OnEvent("PlayButtonPressed");
    // An event sent without a parameter has no "parameters" key at all, not an empty one.
    expectedFile += "{\"event\":\"PlayButtonPressed\"}\n";
    EXPECT_EQ(*Files::ReadText(dir.File("analytics.jsonl")), expectedFile);
}

TEST_F(DataDirTest, QuitTimeReadsBackAsElapsedSecondsNeverNegative) {
    EXPECT_EQ(DateTimeTool::SecondsSinceLastQuit(), 0) << "no record yet";
    // The last argument is the UTC offset in minutes, so 60 is written as +01:00 in the saved
    // text.
    auto quit = *DateTime::FromLocal(2026, 3, 28, 23, 30, 0, 60);
    WallClock::SetFixed(quit);
    DateTimeTool tool;
    tool.DeleteTimeSave();
    tool.Initialize();
    // Rounded up: the clock reads whole seconds, and a stored time before the true moment would count
    // growth that never happened.
    EXPECT_EQ(Preferences::GetString("LastLaunchTime"), "2026-03-28T23:30:01+01:00");

    // Daylight saving starts overnight: the offset changes, the elapsed time does not.
    WallClock::SetFixed(*DateTime::FromLocal(2026, 3, 29, 10, 30, 1, 120));
    // The local times are 11 hours apart, but in UTC they are 22:30:01 and 08:30:01, which is 10
    // hours.
    EXPECT_EQ(DateTimeTool::SecondsSinceLastQuit(), 10 * 3600);
    WallClock::SetFixed(*DateTime::FromLocal(2026, 3, 28, 12, 0, 0, 60));
    EXPECT_EQ(DateTimeTool::SecondsSinceLastQuit(), 0) << "a clock set back gives 0";
    Preferences::SetString("LastLaunchTime", "28.03.2026 23:30:00");
    EXPECT_EQ(DateTimeTool::SecondsSinceLastQuit(), 0) << "unreadable text gives 0";
}

TEST(MathHelperTest, PreventZeroKeepsDivisorsAwayFromZero) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    EXPECT_EQ(MathHelper::PreventZero(0.0f), tiny);
    EXPECT_EQ(MathHelper::PreventZero(-0.0f), tiny);
    // Values nearer to zero than the limit are pushed out to it with their sign kept, so -3 steps
    // becomes -1 step on this tiny scale.
    EXPECT_EQ(MathHelper::PreventZero(-3 * tiny), -tiny);
    EXPECT_EQ(MathHelper::PreventZero(0.001f), 0.001f);
    EXPECT_EQ(MathHelper::PreventZero(-0.5f), -0.5f);
    // NaN passes through unchanged; it needs isnan because NaN never compares equal to itself.
    EXPECT_TRUE(std::isnan(MathHelper::PreventZero(std::nanf(""))));
    // A zero denominator gives full progress here, and -1 / 2 = -0.5 is raised to 0.
    EXPECT_EQ(MathHelper::Progress01({3, 0}), 1.0f);
    EXPECT_EQ(MathHelper::Progress01({-1, 2}), 0.0f);
    // Maps 15 from the range 10 to 20 onto 0 to 1: (15 - 10) / (20 - 10) = 0.5.
    EXPECT_EQ(MathHelper::GetValueBetweenTwoFloats(15, 0, 1, 10, 20), 0.5f);
}

TEST(PoolBaseTest, PreloadsHandsOutOldestFirstAndGrows) {
    int made = 0, gets = 0, returns = 0;
    // Owns the objects while the pool handles raw pointers. Holding them by unique_ptr keeps those
    // pointers valid when the vector grows.
    std::vector<std::unique_ptr<int>> store;
    PoolBase::PoolBase<int> pool(
        [&] {
            store.push_back(std::make_unique<int>(made++));
            return store.back().get();
        },
        [&](int*) { ++gets; }, [&](int*) { ++returns; }, 3);
    // Preloaded objects pass through the return action too, so the count starts at 3 before
    // anything is handed out.
    EXPECT_EQ(returns, 3);
    EXPECT_EQ(pool.FreeObjects().size(), 3u);
    EXPECT_TRUE(pool.ActiveObjects().empty());

    EXPECT_EQ(*pool.Get(), 0);
    EXPECT_EQ(*pool.Get(), 1);
    EXPECT_EQ(*pool.Get(), 2);
    EXPECT_EQ(made, 3);
    // The three preloaded objects are out, so this call has to make a fourth, numbered 3.
    EXPECT_EQ(*pool.Get(), 3);
    EXPECT_EQ(made, 4);

    LogCapture log;
    pool.ReturnAll();
    // Three from preloading plus the four objects just handed back.
    EXPECT_EQ(returns, 7);
    EXPECT_TRUE(pool.ActiveObjects().empty());
    pool.Return(store[0].get());
    EXPECT_EQ(returns, 7) << "an object already free is left alone";
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(PoolBaseTest, WithoutAPreloadFunctionItSaysSoAndHandsOutNothing) {
    LogCapture log;
    PoolBase::PoolBase<int> pool(nullptr, [](int*) {}, [](int*) {}, 3);
    EXPECT_TRUE(log.ContainsError("Preload Func is null"));
    EXPECT_EQ(pool.Get(), nullptr);
    int x = 5;
    // The pool accepts an object it did not create, so x becomes its one free entry.
    pool.Return(&x);
    EXPECT_EQ(pool.Get(), &x) << "returned objects can still be handed out";
}

TEST(CountdownTextTest, MinutesAndSecondsRoundedDownTwoDigitsAtLeast) {
    // Minutes are not split into hours, so 3600 gives 60:00, and they may grow past two digits, as
    // 6000 does. Fractions are cut off: 59.5 stays at 00:59.
    const std::pair<float, const char*> cases[] = {{90, "01:30"}, {59.5f, "00:59"}, {3600, "60:00"},
                                                   {60, "01:00"}, {0.5f, "00:00"},  {6000, "100:00"}};
    for (auto [time, text] : cases)
        EXPECT_EQ(CountdownText::Format(time), text) << time;
}
