/*
 * Gives the service tests a running engine with its outside services replaced: analytics events
 * land in a list of strings, and ads go through a fake whose manager the test drives by hand. Game
 * code reaches the fakes through global service instances, while the test keeps a direct path to
 * the same objects to set readiness and raise outcomes. Since those instances outlive a test,
 * SetUp installs them and TearDown resets them. UseFakeAds is optional and has to run before the
 * game code asks for a manager builder.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/InstallAttribution.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/time/Time.h"
#include "game/services/AdInit.h"
#include "game/services/Ads.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace services_testing {

// A sixty-fourth of a second is exact in binary floating point, so 64 steps add up to 1 with no
// rounding drift.
constexpr float kStep = 1.0f / 64;

// Analytics events as "name" or "name parameters".
class RecordingAnalytics : public engine::IAnalytics {
public:
    explicit RecordingAnalytics(std::vector<std::string>& out) : _out(out) {}
    void SendEvent(const std::string& name) override { _out.push_back(name); }
    void SendEvent(const std::string& name, const std::string& parametersJson) override {
        _out.push_back(parametersJson.empty() ? name : name + " " + parametersJson);
    }

private:
    // Only a reference, so the list has to outlive the recorder; the fixture resets Analytics in
    // TearDown, before its members are destroyed.
    std::vector<std::string>& _out;
};

// An ads manager the test controls: readiness by flag (or by a function of game time), shows recorded
// at their game time; the test raises the events.
class FakeAdsManager : public engine::IAdsManager {
public:
    bool interstitialReady = true;
    bool rewardedReady = true;
    // When set, this alone decides and interstitialReady is ignored.
    std::function<bool(float gameTime)> interstitialReadyAt;
    // Runs inside the show call (an SDK that reports there).
    std::function<void()> duringShow;
    std::vector<float> interstitialShows;
    int rewardedShows = 0;
    bool appReturnAds = false;

    bool IsInterstitialReady() const override {
        return interstitialReadyAt ? interstitialReadyAt(engine::Time::time()) : interstitialReady;
    }
    bool IsRewardedReady() const override { return rewardedReady; }
    void ShowInterstitial() override {
        interstitialShows.push_back(engine::Time::time());
        // The show is recorded before the hook runs, so a hook that raises a closed or failed
        // event already finds it counted.
        if (duringShow) duringShow();
    }
    void ShowRewarded() override {
        ++rewardedShows;
        if (duringShow) duringShow();
    }
    void SetAppReturnAdsEnabled(bool enabled) override { appReturnAds = enabled; }
    bool AppReturnAdsEnabled() const override { return appReturnAds; }

    // What the SDK reports, when a test says so.
    void CloseInterstitial() { Raise(OnInterstitialClosed); }
    void FailInterstitial(const std::string& error) { Raise(OnInterstitialFailedToShow, error); }
    void CompleteRewarded() { Raise(OnRewardedCompleted); }
    void FailRewarded(const std::string& error) { Raise(OnRewardedFailedToShow, error); }
    void CloseRewarded() { Raise(OnRewardedClosed); }
};

// Hands out one manager however many builders are made, so a test can hold it before the game code
// builds it. Build does not report initialization: the handler waits in onInitialized until the
// test calls it.
class FakeAdsMediation : public engine::IAdsMediation {
public:
    class Builder : public engine::IAdsManagerBuilder {
    public:
        explicit Builder(FakeAdsMediation& m) : _m(m) {}
        IAdsManagerBuilder& OnInitializationComplete(std::function<void()> handler) override {
            _m.onInitialized = std::move(handler);
            return *this;
        }
        IAdsManagerBuilder& AddMediationExtra(const std::string& key, const std::string& value) override {
            _m.extras.emplace_back(key, value);
            return *this;
        }
        std::shared_ptr<engine::IAdsManager> Build() override { return _m.manager; }

    private:
        FakeAdsMediation& _m;
    };

    std::unique_ptr<engine::IAdsManagerBuilder> NewManagerBuilder(const std::string&) override {
        return std::make_unique<Builder>(*this);
    }
    engine::AdsGlobalSettings* GlobalSettings() override { return &settings; }
    void OnApplicationPause(bool) override {}

    std::shared_ptr<FakeAdsManager> manager = std::make_shared<FakeAdsManager>();
    engine::AdsGlobalSettings settings;
    std::function<void()> onInitialized;
    std::vector<std::pair<std::string, std::string>> extras;
};

// A fresh data directory, preferences, engine and recorded analytics; every service put back after.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.path());
        engine::Preferences::Load(dir.path());
        // Installed before the engine exists, so events sent while the first scene loads are
        // recorded too.
        engine::Analytics::SetInstance(std::make_unique<RecordingAnalytics>(analytics));
        eng = std::make_unique<engine::Engine>();
        eng->SetSceneList({"Start", "Play"});
        eng->LoadSceneNow("Start");
    }
    void TearDown() override {
        // The engine goes first, so its objects are torn down while the fakes and preferences they
        // may use are still in place.
        eng.reset();
        engine::AdsMediation::Reset();
        engine::InstallAttribution::Reset();
        engine::RemoteConfigService::Reset();
        engine::Analytics::Reset();
        engine::Preferences::Reset();
        engine::Application::Reset();
        // The time scale is global, so a test that slowed or paused the game would otherwise
        // affect the next one.
        engine::Time::SetTimeScale(1);
    }

    // Installs a fake ads SDK and returns its manager.
    FakeAdsManager& UseFakeAds() {
        auto mediation = std::make_unique<FakeAdsMediation>();
        // Taken before ownership moves to AdsMediation; the pointer is good until the Reset in
        // TearDown.
        fakeAds = mediation.get();
        engine::AdsMediation::SetInstance(std::move(mediation));
        return *fakeAds->manager;
    }
    game::AdInit* CreateAdInit() {
        return eng->scene().CreateGameObject("Services")->AddComponent<game::AdInit>();
    }
    game::Ads* CreateAds() { return eng->scene().CreateGameObject("Ads")->AddComponent<game::Ads>(); }
    void Step() { eng->Step(kStep); }
    void RunFor(float seconds) {
        // Measured in unscaled time, so the loop also ends when the test has set the time scale to
        // 0. A length between steps is rounded up: 0.02 seconds takes two steps, 0.03125 seconds.
        // The small margin in the loop keeps a rounding error from adding one step more.
        float end = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() + 1e-6f < end) Step();
    }

    testing_support::TempDir dir;
    std::vector<std::string> analytics;
    std::unique_ptr<engine::Engine> eng;
    FakeAdsMediation* fakeAds = nullptr;
};

} // namespace services_testing
