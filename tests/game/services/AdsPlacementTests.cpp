/*
 * Calls the placements of the ads object and fires the ends of the ads by hand through a fake
 * manager. A show clears InterWas or RewardWas to mark the ad as pending, and its end sets the
 * flag again. Ends that count raise one stored number, shared by interstitials and rewarded
 * videos, while a completed reward is reported even when nothing was pending. The ads object
 * reaches the manager through the services object, so StartAds brings that one up first; without
 * it the placements do nothing visible.
 */
#include "tests/game/services/ServicesFixture.h"

#include "engine/core/Debug.h"

#include <climits>

namespace services_testing {
namespace {

using game::AdInit;
using game::Ads;

class AdsPlacementTest : public ServicesTest {
protected:
    // Services object, then an Ads object, both started, in the named scene.
    Ads* StartAds(const std::string& scene = "Start") {
        // The services object outlives the scene load, whereas the Ads object is made in the new
        // scene so that its start sees that scene.
        CreateAdInit();
        Step();
        eng->LoadSceneNow(scene);
        Ads* ads = CreateAds();
        Step();
        return ads;
    }
};

TEST_F(AdsPlacementTest, EndedAdsAreCountedOnlyWhenPending) {
    FakeAdsManager& manager = UseFakeAds();
    Ads* ads = StartAds();
    AdInit& services = *AdInit::Singleton();
    // Drops the spawn report made by the start, leaving only the events of the calls below.
    analytics.clear();

    ads->JustInter();
    EXPECT_FALSE(services.InterWas);
    // Lets the counter grow for a second, so the zero after the close shows a reset.
    RunFor(1);
    manager.CloseInterstitial();
    EXPECT_TRUE(services.InterWas);
    EXPECT_EQ(ads->InterstitialDelayCounter(), 0.0f);

    RunFor(1);
    manager.CloseInterstitial(); // shown by the SDK itself (app return): resets, not counted
    EXPECT_EQ(ads->InterstitialDelayCounter(), 0.0f);

    // An SDK that reports the failure inside the show call: the ad was already pending.
    manager.duringShow = [&] { manager.FailInterstitial("no fill"); };
    // The failure arrives before this call returns. Were the flag cleared after the show instead
    // of before it, InterWas would end up false and this end would go uncounted.
    ads->ShopCloseInter();
    EXPECT_TRUE(services.InterWas);

    manager.duringShow = nullptr;
    ads->GiveMoney();
    EXPECT_FALSE(services.RewardWas);
    manager.CompleteRewarded();
    manager.CloseRewarded();
    EXPECT_TRUE(services.RewardWas);
    manager.CompleteRewarded(); // not pending: reported, not counted

    // A failed rewarded video stops being pending but adds nothing to the count, so the late
    // completion below only reports "Skin".
    ads->Reward("Skin");
    manager.FailRewarded("no fill");
    EXPECT_TRUE(services.RewardWas);
    manager.CompleteRewarded();

    manager.rewardedReady = false;
    ads->GiveMoney();
    EXPECT_EQ(manager.rewardedShows, 2) << "GiveMoney only with a rewarded video ready";

    // Traced in order: the close gives 1, the failure inside the show gives 2, and the first
    // completion gives 3 followed by "Money". The completion with nothing pending adds the second
    // "Money", and the one after the failure adds "Skin".
    EXPECT_EQ(analytics, (std::vector<std::string>{
                             R"(InterstitialAndRewarded {"whatCount":"1"})",
                             R"(InterstitialAndRewarded {"whatCount":"2"})",
                             R"(InterstitialAndRewarded {"whatCount":"3"})",
                             R"(Reward {"WhatReward":"Money"})",
                             R"(Reward {"WhatReward":"Money"})",
                             R"(Reward {"WhatReward":"Skin"})",
                         }));
    EXPECT_EQ(engine::Preferences::GetInt("InterstitialAndRewarded"), 3);
}

TEST_F(AdsPlacementTest, TheCountGoesOnFromTheStoredOne) {
    UseFakeAds();
    Ads* ads = StartAds();
    // The largest int stays where it is, since adding one would overflow; a negative number is
    // raised like any other, from -3 to -2.
    const std::pair<int, int> cases[] = {{41, 42}, {INT_MAX, INT_MAX}, {-3, -2}};
    for (auto [stored, next] : cases) {
        // Written while the same Ads object lives on, so the stored number has to be read anew at
        // each event.
        engine::Preferences::SetInt("InterstitialAndRewarded", stored);
        ads->InterstitialAndRewardedEvent();
        EXPECT_EQ(engine::Preferences::GetInt("InterstitialAndRewarded"), next) << stored;
    }
}

TEST_F(AdsPlacementTest, EveryStartReportsTheSpawnAndOnlyPlayTriesAnInterstitial) {
    struct Case {
        const char* scene;
        bool ready;
        std::size_t shows;
        float counter;
    };
    // The counter has run one frame when it is read. With no ad ready in Play it starts from 40,
    // and the default countdown begins at 60 - 3 = 57, hence the 17 seconds. In Start no show is
    // tried, so readiness does not matter.
    const Case cases[] = {{"Play", true, 1, kStep}, {"Play", false, 0, 40 + kStep}, {"Start", true, 0, kStep}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.ready ? " ready" : " none ready"));
        FakeAdsManager& manager = UseFakeAds();
        manager.interstitialReady = c.ready;
        CreateAdInit();
        Step();
        eng->LoadSceneNow(c.scene);
        analytics.clear();
        Ads* ads = CreateAds();
        Step();
        EXPECT_EQ(manager.interstitialShows.size(), c.shows);
        EXPECT_EQ(ads->InterstitialDelayCounter(), c.counter) << "the spawn's fallback: 17 s before a countdown";
        EXPECT_EQ(analytics, std::vector<std::string>{"SpawnedOnMap"});
        engine::Destroy(&AdInit::Singleton()->gameObject());
        Step();
    }
}

TEST_F(AdsPlacementTest, WithoutAServicesObjectNothingIsShownAndNothingBreaks) {
    eng->LoadSceneNow("Play");
    Ads* ads = CreateAds();
    Step();
    EXPECT_EQ(analytics, std::vector<std::string>{"SpawnedOnMap"});
    // Exactly 40, without the frame added in the test above, because nothing has written the
    // tutorial record that lets the counter run.
    EXPECT_EQ(ads->InterstitialDelayCounter(), 40.0f) << "no tutorial record: the counter waits";
    EXPECT_FALSE(ads->IsInterstitalAvialiabe());
    EXPECT_FALSE(ads->IsRewardedAvialiabe());
    ads->SpawnInter();
    ads->ShopCloseInter();
    ads->InventoryCloseInter();
    ads->DefendersShopCloseInter();
    ads->JustInter();
    ads->Inter();
    ads->GiveMoney();
    ads->Reward("Money");
    ads->InterstitialAdClosedEvent();
    ads->RewardedVideoAdRewardedEvent();
    eng->SendApplicationPause(true);
    eng->SendApplicationPause(false);
    ads->TimerInter();
    EXPECT_FALSE(ads->TimerInterUnderWay());
    // Of all the calls above only the rewarded event reports anything, under the name that Reward
    // stored before it.
    EXPECT_EQ(analytics, (std::vector<std::string>{"SpawnedOnMap", R"(Reward {"WhatReward":"Money"})"}));
}

TEST_F(AdsPlacementTest, SingletonsLastAsLongAsTheirObjectsAndResumeReconnects) {
    auto attribution = std::make_unique<engine::LocalInstallAttribution>();
    auto* local = attribution.get();
    engine::InstallAttribution::SetInstance(std::move(attribution));
    FakeAdsManager& manager = UseFakeAds();
    Ads* ads = StartAds();
    ASSERT_EQ(Ads::Singleton(), ads);
    // The fake manager does not become ready by itself, so the test fires the callback that
    // connects attribution.
    fakeAds->onInitialized();
    auto& instance = static_cast<engine::LocalAttributionInstance&>(*AdInit::Singleton()->Instance());
    EXPECT_EQ(instance.Connects(), 1);
    eng->SendApplicationPause(true);
    EXPECT_EQ(instance.Connects(), 1) << "pausing does not connect";
    eng->SendApplicationPause(false);
    EXPECT_EQ(instance.Connects(), 2);
    EXPECT_EQ(local->InstanceCount(), 1u);

    // A disabled Ads hears nothing from the manager.
    ads->JustInter();
    // The ad from JustInter is still pending, so a close that reached this object would turn
    // InterWas true.
    ads->SetEnabled(false);
    manager.CloseInterstitial();
    EXPECT_FALSE(AdInit::Singleton()->InterWas);

    engine::Destroy(&ads->gameObject());
    EXPECT_EQ(Ads::Singleton(), nullptr);
    engine::Destroy(&AdInit::Singleton()->gameObject());
    EXPECT_EQ(AdInit::Singleton(), nullptr);
    Step();
    Ads* again = CreateAds();
    Step();
    EXPECT_EQ(Ads::Singleton(), again);
    again->JustInter();
    // The single show is the one from the first JustInter, before the services object was
    // destroyed.
    EXPECT_EQ(manager.interstitialShows.size(), 1u) << "the services object is gone: nothing to show with";
}

} // namespace
} // namespace services_testing
