/*
 * Simulates an ads SDK with delayed tasks on the main-thread dispatcher. The mediation hands out
 * builders, and Build creates a manager, gives it the global settings shared by all managers and
 * starts it. Each manager then runs a cycle: wait for initialisation, load both kinds, show one ad
 * at a time, and in EndShow raise the closing events and load that kind again. The tasks capture a
 * bare this, so each is posted together with _life.Watch().
 */
#include "engine/services/LocalAdsMediation.h"

#include "engine/core/Debug.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/time/Time.h"

namespace engine {

class LocalAdsManagerBuilder final : public IAdsManagerBuilder {
public:
    LocalAdsManagerBuilder(LocalAdsMediation& mediation, bool hasKey) : _mediation(mediation), _hasKey(hasKey) {}

    IAdsManagerBuilder& OnInitializationComplete(std::function<void()> handler) override {
        _onInitialized = std::move(handler);
        return *this;
    }
    IAdsManagerBuilder& AddMediationExtra(const std::string& key, const std::string& value) override {
        _extras.emplace_back(key, value);
        return *this;
    }
    // Passes copies, so a second call builds another manager with the same handler and extras.
    std::shared_ptr<IAdsManager> Build() override { return _mediation.Build(_onInitialized, _extras, _hasKey); }

private:
    // Not owned; the mediation must outlive its builders.
    LocalAdsMediation& _mediation;
    bool _hasKey;
    std::function<void()> _onInitialized;
    LocalAdsManager::Extras _extras;
};

LocalAdsManager::LocalAdsManager(const AdsMediationSettings& settings, std::shared_ptr<AdsGlobalSettings> global,
                                 std::function<void()> onInitialized, Extras extras, bool hasKey)
    : _settings(settings), _global(std::move(global)), _onInitialized(std::move(onInitialized)),
      _extras(std::move(extras)), _hasKey(hasKey) {}

void LocalAdsManager::BeginInitialising() {
    // Without a key no load is ever posted, so both kinds stay unready and the completion handler
    // is not called.
    if (!_hasKey) {
        // A real SDK refuses to start without its key; so does this one.
        Debug::LogError("Ads mediation: no SDK key; ads stay off");
        return;
    }
    MainThreadDispatcher::PostAfter(
        _settings.initDelay,
        [this] {
            _initialized = true;
            Debug::Log("Ads mediation initialised");
            Load(AdKind::Interstitial);
            Load(AdKind::Rewarded);
            if (_onInitialized) _onInitialized();
        },
        _life.Watch());
}

void LocalAdsManager::Load(AdKind kind) {
    MainThreadDispatcher::PostAfter(
        _settings.loadTime,
        [this, kind] { (kind == AdKind::Interstitial ? _interstitialLoaded : _rewardedLoaded) = true; },
        _life.Watch());
}

bool LocalAdsManager::IsInterstitialReady() const {
    if (!_interstitialLoaded || _onScreen) return false;
    int interval = _global ? _global->minimumInterstitialInterval : 0;
    // The interval counts from the end of the last interstitial, so the first one never waits.
    if (interval <= 0 || !_lastInterstitialEnd) return true;
    // With an end at 100 and an interval of 30, the next is ready from 130 on. The microsecond of
    // slack absorbs rounding in the sum.
    return static_cast<double>(Time::unscaledTime()) + 1e-6 >= *_lastInterstitialEnd + interval;
}

bool LocalAdsManager::IsRewardedReady() const { return _rewardedLoaded && !_onScreen; }

void LocalAdsManager::ShowInterstitial() { Show(AdKind::Interstitial); }
void LocalAdsManager::ShowRewarded() { Show(AdKind::Rewarded); }

void LocalAdsManager::Show(AdKind kind) {
    bool interstitial = kind == AdKind::Interstitial;
    bool ready = interstitial ? IsInterstitialReady() : IsRewardedReady();
    // A forced failure returns before the loaded flag is cleared, so the ad stays ready and the
    // next attempt fails the same way.
    if (!ready || _settings.failToShow) {
        std::string error = ready ? "the show failed (services.json: failToShow)" : "no ad is ready";
        Debug::Log(std::string("Ads mediation: ") + (interstitial ? "interstitial" : "rewarded video") +
                   " failed to show: " + error);
        MainThreadDispatcher::Post(
            [this, interstitial, error] {
                if (interstitial)
                    Raise(OnInterstitialFailedToShow, error);
                else
                    Raise(OnRewardedFailedToShow, error);
            },
            _life.Watch());
        return;
    }
    (interstitial ? _interstitialLoaded : _rewardedLoaded) = false;
    _onScreen = kind;
    // Ties the timer to this show. If show 1 is closed early and show 2 begins, the timer of show
    // 1 arrives with serial 1, does not match 2, and leaves show 2 running.
    unsigned serial = ++_showSerial;
    Debug::Log(interstitial ? "Ads mediation: showing an interstitial" : "Ads mediation: showing a rewarded video");
    MainThreadDispatcher::PostAfter(
        _settings.showLength, [this, serial] { EndShow(serial, true); }, _life.Watch());
}

// Ends the show as not watched to the end, so a rewarded video raises its closed event without the
// completed one.
void LocalAdsManager::CloseAdOnScreen() {
    if (!_onScreen) return;
    unsigned serial = _showSerial;
    MainThreadDispatcher::Post([this, serial] { EndShow(serial, false); }, _life.Watch());
}

void LocalAdsManager::EndShow(unsigned serial, bool watchedToTheEnd) {
    // A show already ended by a click (or by its timer) ends once.
    if (!_onScreen || serial != _showSerial) return;
    AdKind kind = *_onScreen;
    // Cleared before the events are raised, so a handler may already show the other kind if it is
    // loaded.
    _onScreen.reset();
    Load(kind);
    if (kind == AdKind::Interstitial) {
        // Set before the event, so handlers already see the minimum interval in force.
        _lastInterstitialEnd = static_cast<double>(Time::unscaledTime());
        Raise(OnInterstitialClosed);
        return;
    }
    // Completion comes before closing, so a listener knows about the reward when the closed event
    // arrives.
    if (watchedToTheEnd) Raise(OnRewardedCompleted);
    Raise(OnRewardedClosed);
}

void LocalAdsManager::ApplicationResumed() {
    // Readiness is tested first so that coming back without a loaded ad raises no failure event.
    if (_appReturnAds && IsInterstitialReady()) ShowInterstitial();
}

LocalAdsMediation::LocalAdsMediation(AdsMediationSettings settings) : _settings(settings) {}

std::unique_ptr<IAdsManagerBuilder> LocalAdsMediation::NewManagerBuilder(const std::string& sdkKey) {
    return std::make_unique<LocalAdsManagerBuilder>(*this, !sdkKey.empty());
}

std::shared_ptr<LocalAdsManager> LocalAdsMediation::Build(std::function<void()> onInitialized,
                                                          LocalAdsManager::Extras extras, bool hasKey) {
    // Made by the first Build and then reused, so changed settings carry over to later managers.
    if (!_global) _global = std::make_shared<AdsGlobalSettings>();
    auto manager =
        std::make_shared<LocalAdsManager>(_settings, _global, std::move(onInitialized), std::move(extras), hasKey);
    // The list holds weak pointers and does not keep managers alive; dead entries are dropped
    // here.
    std::erase_if(_managers, [](const std::weak_ptr<LocalAdsManager>& m) { return m.expired(); });
    _managers.push_back(manager);
    manager->BeginInitialising();
    return manager;
}

void LocalAdsMediation::OnApplicationPause(bool paused) {
    if (paused) return;
    for (auto& weak : _managers)
        if (auto m = weak.lock()) m->ApplicationResumed();
}

// Returns the earliest built manager with an ad on screen. The pointer does not keep it alive and
// is valid only while an owner holds the manager.
LocalAdsManager* LocalAdsMediation::ManagerShowingAd() const {
    for (auto& weak : _managers)
        if (auto m = weak.lock(); m && m->AdOnScreen()) return m.get();
    return nullptr;
}

} // namespace engine
