#include "tests/game/services/ServicesFixture.h"

#include "engine/core/Debug.h"
#include "engine/services/LocalAdsMediation.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "game/services/AnalyticsInit.h"
#include "game/services/ServiceKeys.h"

namespace services_testing {
namespace {

using game::AdInit;

class AdInitTest : public ServicesTest {
protected:
    // Local stand-ins: ads ready 1 s after the build, attribution answering `consent`.
    void UseLocalServices(bool consent, engine::DependencyStatus dependencies = engine::DependencyStatus::Available) {
        // The one-second delay leaves a gap between the start and the ready answer, so a test can
        // look at the state in between.
        auto ads = std::make_unique<engine::LocalAdsMediation>(
            engine::AdsMediationSettings{.initDelay = 1, .loadTime = 0, .showLength = 5});
        // Taken before the move, which leaves the unique_ptr empty; the same holds for the two
        // services below.
        mediation = ads.get();
        engine::AdsMediation::SetInstance(std::move(ads));
        auto att = std::make_unique<engine::LocalInstallAttribution>(
            engine::InstallAttributionSettings{.consentAllowsTracking = consent});
        attribution = att.get();
        engine::InstallAttribution::SetInstance(std::move(att));
        auto remote =
            std::make_unique<engine::LocalRemoteConfigService>(engine::RemoteConfigSettings{.dependencyStatus = dependencies});
        remoteConfig = remote.get();
        engine::RemoteConfigService::SetInstance(std::move(remote));
    }

    // These three do not own their services and stay null in a test that never calls
    // UseLocalServices.
    engine::LocalAdsMediation* mediation = nullptr;
    engine::LocalInstallAttribution* attribution = nullptr;
    engine::LocalRemoteConfigService* remoteConfig = nullptr;
};

TEST_F(AdInitTest, EveryServicesObjectRecordsTheTutorialAndOnlyTheFirstStays) {
    AdInit* first = CreateAdInit();
    // No frame has run yet, so the singleton and the tutorial record are both set during creation,
    // not by the start.
    EXPECT_EQ(AdInit::Singleton(), first);
    EXPECT_EQ(engine::Preferences::GetInt("Tutorial"), 1);
    eng->LoadSceneNow("Play");
    EXPECT_EQ(AdInit::Singleton(), first) << "kept across scene loads";

    // Without this the 1 written by the first object would still be there, and the check below
    // could not tell who wrote it.
    engine::Preferences::DeleteKey("Tutorial");
    eng->LoadSceneNow("Start");
    AdInit* second = CreateAdInit();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(AdInit::Singleton(), first);
    EXPECT_EQ(engine::Preferences::GetInt("Tutorial"), 1) << "written again by the second";

    engine::Destroy(&first->gameObject());
    EXPECT_EQ(AdInit::Singleton(), nullptr);
}

TEST_F(AdInitTest, StartSetsTheDisplayAndConnectsAttributionOnlyOnceTheAdsAreReady) {
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent ? "consent" : "no consent");
        UseLocalServices(consent);
        // Each of the four settings gets a value unlike the one expected after the start, so a
        // start that left one alone would fail.
        engine::Application::targetFrameRate = 30;
        engine::Application::vSyncCount = 1;
        engine::Application::screenNeverSleeps = false;
        engine::Time::SetTimeScale(0.5f);
        AdInit* services = CreateAdInit();
        EXPECT_EQ(services->Manager(), nullptr) << "built by the start";
        Step();
        EXPECT_EQ(engine::Application::targetFrameRate, 90);
        EXPECT_EQ(engine::Application::vSyncCount, 0);
        EXPECT_TRUE(engine::Application::screenNeverSleeps);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);

        ASSERT_NE(services->Manager(), nullptr);
        // The cast holds only because the local mediation installed above built this manager.
        auto& manager = static_cast<engine::LocalAdsManager&>(*services->Manager());
        EXPECT_EQ(manager.MediationExtras(),
                  (engine::LocalAdsManager::Extras{{engine::AdsMediation::PartnerDataProcessingOptionsKey, "LDU"}}));
        // Still none after the start: the attribution instance is first asked for when the ads
        // report ready.
        EXPECT_EQ(attribution->InstanceCount(), 0u);
        EXPECT_FALSE(manager.AppReturnAdsEnabled());

        RunFor(1);
        ASSERT_TRUE(manager.Initialized());
        ASSERT_NE(services->Instance(), nullptr);
        // Compares addresses, not contents: looking up the same key has to lead to the very object
        // the services hold.
        EXPECT_TRUE(services->Instance() == &attribution->GetInstance(game::ServiceKeys::Attribution()))
            << "the instance of the build's attribution key";
        auto& instance = static_cast<engine::LocalAttributionInstance&>(*services->Instance());
        EXPECT_EQ(instance.Tracking(), consent ? engine::TrackingChoice::OptedIn : engine::TrackingChoice::OptedOut);
        EXPECT_EQ(instance.Store(), engine::AttributionStoreType::AndroidStore);
        EXPECT_EQ(instance.Connects(), 1);
        const engine::AdsGlobalSettings& settings = *mediation->GlobalSettings();
        EXPECT_TRUE(settings.interstitialsWhenVideoCostLower);
        EXPECT_TRUE(settings.eventsOnMainThread);
        EXPECT_EQ(settings.loadingMode, engine::AdsLoadingMode::Optimal);
        EXPECT_TRUE(manager.AppReturnAdsEnabled());

        engine::Destroy(&services->gameObject());
        Step();
    }
}

TEST_F(AdInitTest, TheDependencyCheckBringsUpTheCoreOrOnlyLogs) {
    for (auto status : {engine::DependencyStatus::Available, engine::DependencyStatus::UnavailableUpdateRequired}) {
        bool available = status == engine::DependencyStatus::Available;
        SCOPED_TRACE(available ? "available" : "unavailable");
        UseLocalServices(false, status);
        // A fresh capture for each pass, opened before the object exists, so it sees the whole
        // start and no errors from the pass before.
        engine::LogCapture log;
        AdInit* services = CreateAdInit();
        // Long enough for the ads' one-second delay as well as the dependency answer.
        RunFor(2);
        EXPECT_EQ(remoteConfig->CoreReady(), available);
        EXPECT_EQ(log.Errors(), available ? std::vector<std::string>{}
                                          : std::vector<std::string>{"Could not resolve all remote-configuration "
                                                                     "dependencies: UnavailableUpdateRequired"});
        ASSERT_NE(services->Instance(), nullptr);
        EXPECT_EQ(static_cast<engine::LocalAttributionInstance&>(*services->Instance()).Connects(), 1)
            << "ads and attribution go on";
        engine::Destroy(&services->gameObject());
        Step();
    }
}

TEST_F(AdInitTest, NoKeyReachesTheLog) {
    UseLocalServices(true);
    engine::LogCapture log;
    // Activated while the capture is open, so lines logged with the analytics key at hand are
    // searched too.
    game::AnalyticsInit::Activate();
    EXPECT_TRUE(engine::Analytics::IsActivated());
    CreateAdInit();
    RunFor(2);
    // Coming back from a pause connects attribution again, which brings that path's log lines into
    // the search.
    eng->SendApplicationPause(false);
    for (const char* key : {game::ServiceKeys::AdsSdk(), game::ServiceKeys::Attribution(), game::ServiceKeys::Analytics()})
        for (const auto& line : log.Lines()) EXPECT_TRUE(line.text.find(key) == std::string::npos);
}

} // namespace
} // namespace services_testing
