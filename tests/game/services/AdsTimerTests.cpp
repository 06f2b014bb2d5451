#include "tests/game/services/ServicesFixture.h"

#include <functional>
#include <ostream>
#include <vector>

namespace services_testing {
namespace {

using game::Ads;

// The interstitial timer over whole periods at 64 frames a second, with a HUD that calls TimerInter
// 3 s after each countdown request and interstitials that close 5 s after they show.
struct TimerCase {
    const char* name;
    bool tutorial = true;
    bool needAdTimer = true;
    int delay = 60;
    float runFor = 200;
    std::function<bool(float)> readyAt = [](float) { return true; };
    float actionAt = -1;
    std::function<void(Ads&)> action;
    std::vector<float> countdowns;
    std::vector<float> shows;
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class AdsTimerTest : public ServicesTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(AdsTimerTest, CountdownsAndShows) {
    const TimerCase& c = GetParam();
    FakeAdsManager& manager = UseFakeAds();
    manager.interstitialReadyAt = c.readyAt;
    CreateAdInit();
    if (!c.tutorial) engine::Preferences::DeleteKey("Tutorial");
    Ads* ads = CreateAds();
    ads->NeedAdTimer = c.needAdTimer;
    ads->InterstitialDelay = c.delay;
    std::vector<float> countdowns;
    ads->OnInterstitial.Subscribe([&] { countdowns.push_back(engine::Time::time()); });

    // Between frames: the HUD's countdown ends, the ad on screen closes, the case's action runs.
    const float never = 1e9f;
    float countdownEnds = never, adCloses = never;
    std::size_t shown = 0;
    bool acted = false;
    while (engine::Time::time() + 1e-6f < c.runFor) {
        Step();
        float now = engine::Time::time();
        if (countdowns.size() > 0 && countdownEnds == never && countdowns.back() == now) countdownEnds = now + 3;
        if (now + 1e-6f >= countdownEnds) {
            countdownEnds = never;
            ads->TimerInter();
        }
        if (manager.interstitialShows.size() > shown) {
            shown = manager.interstitialShows.size();
            adCloses = now + 5;
        }
        if (now + 1e-6f >= adCloses) {
            adCloses = never;
            manager.CloseInterstitial();
        }
        if (c.action && !acted && now + 1e-6f >= c.actionAt) {
            c.action(*ads);
            acted = true;
        }
    }
    EXPECT_EQ(countdowns, c.countdowns);
    EXPECT_EQ(manager.interstitialShows, c.shows);
}

constexpr float F = kStep;

INSTANTIATE_TEST_SUITE_P(
    Ads, AdsTimerTest,
    ::testing::Values(
        // Countdown at 57 s, the ad at 60 s, closed at 65 s; the next period counts from the close.
        TimerCase{.name = "Defaults", .countdowns = {57, 122, 187}, .shows = {60, 125, 190}},
        // Nothing ready at 57 s: the counter goes back to 40, so the next try comes at 74 s.
        TimerCase{.name = "NothingReadyRetries17sLater",
                  .readyAt = [](float time) { return time >= 60; },
                  .countdowns = {74, 139},
                  .shows = {77, 142}},
        // Ready at the countdown's start but not at its end (60 s): back to 40 and retried at 77 s.
        TimerCase{.name = "NothingReadyAtTheEndOfTheCountdown",
                  .readyAt = [](float time) { return time < 58 || time >= 70; },
                  .countdowns = {57, 77, 142},
                  .shows = {80, 145}},
        TimerCase{.name = "NoTutorialRecordNoCounting", .tutorial = false, .runFor = 100},
        TimerCase{.name = "CountingFromTheTutorialsEnd",
                  .tutorial = false,
                  .runFor = 140,
                  .actionAt = 10,
                  .action = [](Ads& a) { a.OnTutorialFinished(); },
                  .countdowns = {67, 132},
                  .shows = {70, 135}},
        TimerCase{.name = "TimerOff", .needAdTimer = false, .runFor = 100},
        TimerCase{.name = "SwitchedOffJustBeforeTheCountdown",
                  .runFor = 100,
                  .actionAt = 56,
                  .action = [](Ads& a) { a.NeedAdTimer = false; }},
        // 3 s or less: asked for on the first counted frame, and again on the first frame after a close.
        TimerCase{.name = "DelayOfThree",
                  .delay = 3,
                  .runFor = 10,
                  .countdowns = {F, 8 + 2 * F},
                  .shows = {3 + F}},
        // A shorter delay arriving mid-period starts the countdown on the next frame.
        TimerCase{.name = "ShorterDelayMidPeriod",
                  .runFor = 50,
                  .actionAt = 30,
                  .action = [](Ads& a) { a.InterstitialDelay = 10; },
                  .countdowns = {30 + F, 45 + F},
                  .shows = {33 + F, 48 + F}}),
    [](const ::testing::TestParamInfo<TimerCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace services_testing
