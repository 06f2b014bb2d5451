/*
 * Drives the local ads mediation through simulated frames and compares what its managers report
 * with exact timestamps. With the fixture's settings a manager initialises after 1 s, has both ad
 * kinds loaded by 3 s, and then shows one ad at a time for up to 5 s before that kind loads again.
 * Handlers turn events into text in one list, so a single comparison checks content, order and
 * time. Results arrive on later frames, so the engine must be stepped before looking for them.
 */
#include "engine/services/LocalAdsMediation.h"

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// This fraction is exact in float, so repeated steps add up without drift: 64 of them make exactly
// 1, and timestamps can be compared as text.
constexpr float kStep = 1.0f / 64;

class LocalAdsMediationTest : public ::testing::Test {
protected:
    // Builds a manager that records its events as "t=<seconds> <event>".
    std::shared_ptr<IAdsManager> Build(const std::string& key = "test-ads-key") {
        auto builder = mediation.NewManagerBuilder(key);
        // The initialisation callback is given to the builder before Build; the other events are
        // subscribed on the finished manager.
        builder->OnInitializationComplete([this] { Record("initialised"); });
        builder->AddMediationExtra("extra", "LDU");
        auto manager = builder->Build();
        manager->OnInterstitialClosed.Subscribe([this] { Record("interstitial closed"); });
        manager->OnInterstitialFailedToShow.Subscribe([this](const std::string&) { Record("interstitial failed"); });
        manager->OnRewardedCompleted.Subscribe([this] { Record("rewarded completed"); });
        manager->OnRewardedFailedToShow.Subscribe([this](const std::string&) { Record("rewarded failed"); });
        manager->OnRewardedClosed.Subscribe([this] { Record("rewarded closed"); });
        return manager;
    }
    void Record(const std::string& what) { events.push_back("t=" + std::to_string(Time::unscaledTime()) + " " + what); }
    // The small slack keeps a rounding error from costing an extra frame. Times are absolute, so
    // RunUntil(8) after RunUntil(3) advances 5 s, and a time already reached steps nothing.
    void RunUntil(float seconds) {
        while (Time::unscaledTime() + 1e-6f < seconds) engine.Step(kStep);
    }
    // Must format as Record does, six decimals included: At(1, "initialised") gives "t=1.000000
    // initialised".
    static std::string At(float t, const std::string& what) { return "t=" + std::to_string(t) + " " + what; }

    Engine engine;
    LocalAdsMediation mediation{AdsMediationSettings{.initDelay = 1, .loadTime = 2, .showLength = 5}};
    std::vector<std::string> events;
};

TEST_F(LocalAdsMediationTest, InitialisesAfterItsDelayThenLoadsBothKinds) {
    EXPECT_EQ(mediation.GlobalSettings(), nullptr) << "no settings before the SDK begins";
    auto manager = Build();
    ASSERT_NE(mediation.GlobalSettings(), nullptr);
    EXPECT_TRUE(events.empty()) << "never inside the call";
    auto& local = static_cast<LocalAdsManager&>(*manager);
    EXPECT_EQ(local.MediationExtras(), (LocalAdsManager::Extras{{"extra", "LDU"}}));

    RunUntil(1);
    EXPECT_EQ(events, std::vector<std::string>{At(1, "initialised")});
    EXPECT_FALSE(manager->IsInterstitialReady());
    // Loading starts at the initialisation, so it ends at 1 + 2 = 3 and not a step sooner.
    RunUntil(3 - kStep);
    EXPECT_FALSE(manager->IsRewardedReady());
    RunUntil(3);
    EXPECT_TRUE(manager->IsInterstitialReady());
    EXPECT_TRUE(manager->IsRewardedReady());
}

TEST_F(LocalAdsMediationTest, ShowsCloseAfterTheirLengthOrOnAClickAndTheKindReloads) {
    auto manager = Build();
    auto& local = static_cast<LocalAdsManager&>(*manager);
    RunUntil(3);
    events.clear();

    manager->ShowInterstitial();
    EXPECT_EQ(local.AdOnScreen(), AdKind::Interstitial);
    EXPECT_FALSE(manager->IsInterstitialReady());
    EXPECT_FALSE(manager->IsRewardedReady()) << "one ad on screen at a time";
    RunUntil(8);
    EXPECT_EQ(events, std::vector<std::string>{At(8, "interstitial closed")});
    EXPECT_EQ(mediation.ManagerShowingAd(), nullptr);
    // The rewarded ad has been loaded since 3 and was not used up, so it can be shown at once
    // while the interstitial reloads.
    manager->ShowRewarded();
    EXPECT_EQ(mediation.ManagerShowingAd(), &local);
    RunUntil(9);
    local.CloseAdOnScreen();
    EXPECT_EQ(events.size(), 1u) << "the click closes on a later frame";
    RunUntil(9 + kStep);
    manager->ShowRewarded();
    RunUntil(9 + 2 * kStep);
    EXPECT_EQ(events, (std::vector<std::string>{At(8, "interstitial closed"), At(9 + kStep, "rewarded closed"),
                                                At(9 + 2 * kStep, "rewarded failed")}))
        << "clicked away: closed without the reward; not reloaded yet: the next show fails";
    // The rewarded reload runs from its close: 9 + 1/64 + 2 s. The interstitial, closed at 8, was
    // due back at 10.
    RunUntil(11 + kStep);
    EXPECT_TRUE(manager->IsInterstitialReady());
    EXPECT_TRUE(manager->IsRewardedReady());
}

TEST_F(LocalAdsMediationTest, WatchedRewardedVideoCompletesThenCloses) {
    auto manager = Build();
    RunUntil(3);
    events.clear();
    manager->ShowRewarded();
    // Left alone for its full 5 s, the video earns the reward; both events land on the same frame,
    // completion first.
    RunUntil(8);
    EXPECT_EQ(events, (std::vector<std::string>{At(8, "rewarded completed"), At(8, "rewarded closed")}));
}

TEST_F(LocalAdsMediationTest, TheMinimumIntervalHoldsBackTheNextInterstitial) {
    auto manager = Build();
    RunUntil(3);
    // The settings exist only once a manager has been built. From here readiness needs a loaded ad
    // and 10 s since the last close, so 8 + 10 = 18.
    mediation.GlobalSettings()->minimumInterstitialInterval = 10;
    EXPECT_TRUE(manager->IsInterstitialReady()) << "the first one is not held back";
    manager->ShowInterstitial();
    RunUntil(18 - kStep);
    EXPECT_FALSE(manager->IsInterstitialReady()) << "loaded at 10, but the interval runs from the close at 8";
    RunUntil(18);
    EXPECT_TRUE(manager->IsInterstitialReady());
}

TEST_F(LocalAdsMediationTest, FailuresArriveOnALaterFrame) {
    auto manager = Build();
    manager->ShowInterstitial();
    EXPECT_TRUE(events.empty());
    engine.Step(kStep);
    EXPECT_EQ(events, std::vector<std::string>{At(kStep, "interstitial failed")}) << "nothing is ready yet";

    // With no delays this mediation is ready well before 1 s, which leaves the forced failure as
    // the reason the show fails. It runs on the fixture's engine, so RunUntil drives it too.
    LocalAdsMediation failing{AdsMediationSettings{.initDelay = 0, .loadTime = 0, .showLength = 5, .failToShow = true}};
    auto builder = failing.NewManagerBuilder("test-ads-key");
    auto other = builder->Build();
    int failures = 0;
    other->OnRewardedFailedToShow.Subscribe([&](const std::string& error) {
        ++failures;
        EXPECT_FALSE(error.empty());
    });
    RunUntil(1);
    ASSERT_TRUE(other->IsRewardedReady());
    other->ShowRewarded();
    RunUntil(2);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(other->IsRewardedReady()) << "a failed show uses nothing up";
}

TEST_F(LocalAdsMediationTest, AppReturnShowsAnInterstitialOnResumeWhenEnabled) {
    auto manager = Build();
    RunUntil(3);
    events.clear();
    mediation.OnApplicationPause(false);
    EXPECT_EQ(mediation.ManagerShowingAd(), nullptr) << "app-return ads are off by default";

    manager->SetAppReturnAdsEnabled(true);
    mediation.OnApplicationPause(true);
    EXPECT_EQ(mediation.ManagerShowingAd(), nullptr) << "pausing shows nothing";
    mediation.OnApplicationPause(false);
    EXPECT_NE(mediation.ManagerShowingAd(), nullptr);
    RunUntil(8);
    EXPECT_EQ(events, std::vector<std::string>{At(8, "interstitial closed")});
}

TEST_F(LocalAdsMediationTest, WithoutAKeyNothingStartsAndTheKeyIsNeverLogged) {
    LogCapture log;
    auto keyless = Build("");
    EXPECT_TRUE(log.ContainsError("no SDK key"));
    auto keyed = Build("secret-ads-key-123");
    // By 4 s a keyed manager has finished loading, so the keyless one is not merely late.
    RunUntil(4);
    EXPECT_FALSE(static_cast<LocalAdsManager&>(*keyless).Initialized());
    EXPECT_FALSE(keyless->IsInterstitialReady());
    EXPECT_TRUE(keyed->IsInterstitialReady());
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret-ads-key"), std::string::npos);
}

TEST_F(LocalAdsMediationTest, ADroppedManagerHearsNothingMore) {
    auto manager = Build();
    manager->ShowInterstitial();
    // Drops the test's reference while a failure report is pending and initialisation is still due
    // at 1 s; running to 4 s shows that neither reaches the handlers.
    manager.reset();
    RunUntil(4);
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace engine
