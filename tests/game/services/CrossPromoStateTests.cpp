/*
 * Follows three remote values from the fetch to the places that use them: the ad timer's delay and
 * its on/off switch on the Ads object, and the minimum interval between interstitials in the ads
 * settings. The fetcher asks as soon as it is created and the answer comes half a second later, so
 * the remote service and its values file have to be in place first. Each value gets its own log
 * line, and one that is missing or refused leaves the current setting alone. Most checks compare
 * the log line by line, which is why the clock is fixed and each capture opens after the Ads
 * object has started.
 */
#include "tests/game/services/ServicesFixture.h"

#include "engine/core/Debug.h"
#include "engine/platform/Files.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "game/services/CrossPromoState.h"

namespace services_testing {
namespace {

using game::Ads;
using game::CrossPromoState;

class CrossPromoStateTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The success message prints the fetch time, so a running clock would make the expected
        // text impossible to write down.
        engine::WallClock::SetFixed(*engine::DateTime::Parse("2026-05-01T10:00:00+02:00"));
        UseFakeAds();
        // Differs from the fetcher's own default of 30 and from the values fetched in these tests,
        // so a 7 read later means that nothing was applied.
        fakeAds->settings.minimumInterstitialInterval = 7;
        CreateAdInit();
        Step();
    }
    void TearDown() override {
        // The fixed clock is shared by the whole process and would otherwise leak into later
        // tests.
        engine::WallClock::UseSystem();
        ServicesTest::TearDown();
    }
    // The half-second delay lets a test act between the request and the answer.
    void UseRemote(bool fetchFails, const std::string& values) {
        engine::RemoteConfigService::SetInstance(std::make_unique<engine::LocalRemoteConfigService>(
            engine::RemoteConfigSettings{.fetchDelay = 0.5f, .fetchFails = fetchFails}));
        engine::Files::WriteAtomic(dir.File("remote-config.json"), values);
    }
    CrossPromoState* CreateFetcher() {
        return eng->scene().CreateGameObject("RemoteConfig")->AddComponent<CrossPromoState>();
    }
    // Every line logged, errors marked.
    static std::vector<std::string> Lines(const engine::LogCapture& log) {
        std::vector<std::string> out;
        // The prefix makes the level part of the compared text, so an error logged as plain
        // information, or the reverse, fails the comparison.
        for (auto& l : log.Lines()) out.push_back((l.level == engine::LogLevel::Error ? "ERROR " : "") + l.text);
        return out;
    }
    int MinimumInterval() const { return fakeAds->settings.minimumInterstitialInterval; }
};

TEST_F(CrossPromoStateTest, FetchOutcomeWithAndWithoutAnAdsObject) {
    // Three lines of preamble come before one line per value; the JSON false is printed as
    // "False".
    const std::vector<std::string> loaded = {
        "Fetching data...",
        "Remote data loaded and ready for use. Last fetch time 2026-05-01T10:00:00+02:00.",
        "Android",
        "ad_timer_max_android: 45",
        "general_ad_delay_android: 20",
        "need_ad_timer_android: False",
    };
    const std::vector<std::string> failed = {"Fetching data...",
                                             "ERROR FetchComplete was unsuccessful\nLastFetchStatus: Failure"};
    for (bool withAds : {true, false})
        for (bool fails : {false, true}) {
            SCOPED_TRACE(std::string(withAds ? "Ads" : "no Ads") + (fails ? ", fetch fails" : ", fetch succeeds"));
            UseRemote(fails, R"({"ad_timer_max_android": 45, "general_ad_delay_android": 20,
                                 "need_ad_timer_android": false})");
            // The successful pass before left 20 here, which would spoil the failing pass that
            // expects 7.
            fakeAds->settings.minimumInterstitialInterval = 7;
            Ads* ads = withAds ? CreateAds() : nullptr;
            Step(); // its start reports the spawn on the log
            engine::LogCapture log;
            CrossPromoState* fetcher = CreateFetcher();
            // Checked without a frame in between: the request goes out during creation.
            EXPECT_EQ(Lines(log), std::vector<std::string>{"Fetching data..."}) << "the fetch answers later";
            RunFor(1);
            EXPECT_EQ(Lines(log), fails ? failed : loaded);
            if (ads) {
                EXPECT_EQ(ads->InterstitialDelay, fails ? 60 : 45);
                // The default is true and the remote value false, so the switch matches the
                // failure flag: true when the fetch fails, false when it succeeds.
                EXPECT_EQ(ads->NeedAdTimer, fails);
            }
            EXPECT_EQ(MinimumInterval(), fails ? 7 : 20);
            EXPECT_EQ(fetcher->ad_timer_max_android, fails ? 60 : 45);
            // After a failure the fetcher holds its default of 30 while the ads settings keep 7,
            // so defaults are not pushed out either.
            EXPECT_EQ(fetcher->general_ad_delay_android, fails ? 30 : 20);
            EXPECT_EQ(fetcher->need_ad_timer_android, fails);
            if (ads) engine::Destroy(&ads->gameObject());
            engine::Destroy(&fetcher->gameObject());
            Step();
        }

    engine::LogCapture log;
    // Called directly with a null first argument: an unfinished task has to be turned away before
    // anything else is used.
    CrossPromoState::FetchComplete(nullptr, engine::RemoteFetchTask{.isCompleted = false});
    EXPECT_EQ(Lines(log), std::vector<std::string>{"ERROR Retrieval hasn't finished."});
}

TEST_F(CrossPromoStateTest, HostileOrMissingValuesApplyNothing) {
    struct Case {
        const char* values;
        std::vector<std::string> lines;
        int delay, interval;
        bool needTimer;
    };
    // The limits are tried from both sides: 0 and 86401 are refused, 1 and 86400 accepted. Nothing
    // is converted to fit: 60.5 is not cut to 60, "30" in quotes is not a number, and neither
    // "false" in quotes nor 0 counts as false.
    const Case cases[] = {
        {"{}",
         {"ad_timer_max_android: not in the remote values; nothing applied",
          "general_ad_delay_android: not in the remote values; nothing applied",
          "need_ad_timer_android: not in the remote values; nothing applied"},
         60, 7, true},
        {R"({"ad_timer_max_android": 0, "general_ad_delay_android": -1, "need_ad_timer_android": "false"})",
         {"ERROR ad_timer_max_android: 0 is outside 1..86400 seconds; nothing applied",
          "ERROR general_ad_delay_android: -1 is outside 1..86400 seconds; nothing applied",
          "ERROR need_ad_timer_android: the remote value is not true or false; nothing applied"},
         60, 7, true},
        // 2^32 + 60 would narrow to 60; it is refused whole.
        {R"({"ad_timer_max_android": 86401, "general_ad_delay_android": 4294967356, "need_ad_timer_android": 0})",
         {"ERROR ad_timer_max_android: 86401 is outside 1..86400 seconds; nothing applied",
          "ERROR general_ad_delay_android: 4294967356 is outside 1..86400 seconds; nothing applied",
          "ERROR need_ad_timer_android: the remote value is not true or false; nothing applied"},
         60, 7, true},
        {R"({"ad_timer_max_android": 60.5, "general_ad_delay_android": "30", "need_ad_timer_android": null})",
         {"ERROR ad_timer_max_android: the remote value is not a whole number; nothing applied",
          "ERROR general_ad_delay_android: the remote value is not a whole number; nothing applied",
          "ERROR need_ad_timer_android: the remote value is not true or false; nothing applied"},
         60, 7, true},
        {R"({"ad_timer_max_android": 86400, "general_ad_delay_android": 1, "need_ad_timer_android": true})",
         {"ad_timer_max_android: 86400", "general_ad_delay_android: 1", "need_ad_timer_android: True"},
         86400, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        UseRemote(false, c.values);
        fakeAds->settings.minimumInterstitialInterval = 7;
        Ads* ads = CreateAds();
        Step();
        engine::LogCapture log;
        CrossPromoState* fetcher = CreateFetcher();
        RunFor(1);
        std::vector<std::string> lines = Lines(log);
        // Has to stop the test on a mismatch, because begin() + 3 below would run past the end of
        // a shorter list. Six is the three lines of preamble plus one for each value, whether
        // applied or not.
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), c.lines);
        EXPECT_EQ(ads->InterstitialDelay, c.delay);
        EXPECT_EQ(MinimumInterval(), c.interval);
        EXPECT_EQ(ads->NeedAdTimer, c.needTimer);
        // One expected number serves both objects, as both start at 60: a refused value does not
        // reach the fetcher's field any more than the Ads object.
        EXPECT_EQ(fetcher->ad_timer_max_android, c.delay);
        engine::Destroy(&ads->gameObject());
        engine::Destroy(&fetcher->gameObject());
        Step();
    }
}

TEST_F(CrossPromoStateTest, AFetchOutlivesTheStartScreenAndALaterAdsKeepsItsDefaults) {
    UseRemote(false, R"({"ad_timer_max_android": 10, "general_ad_delay_android": 15, "need_ad_timer_android": false})");
    CreateFetcher();
    eng->LoadSceneNow("Play"); // the start screen and its fetcher go before the answer
    // Created after the request but before the answer, so the Ads object has to be looked up when
    // the answer arrives, not when the fetch begins.
    Ads* ads = CreateAds();
    RunFor(1);
    EXPECT_EQ(ads->InterstitialDelay, 10);
    EXPECT_FALSE(ads->NeedAdTimer);
    EXPECT_EQ(MinimumInterval(), 15);

    engine::Destroy(&ads->gameObject());
    Step();
    // Fetched values go to the Ads object present at that moment and are not kept for later ones,
    // which begin with 60 and the timer on until another fetch.
    Ads* later = CreateAds();
    EXPECT_EQ(later->InterstitialDelay, 60);
    EXPECT_TRUE(later->NeedAdTimer);
}

} // namespace
} // namespace services_testing
