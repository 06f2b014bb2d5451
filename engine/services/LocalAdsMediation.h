#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/services/AdsMediation.h"

namespace engine {

// How the local stand-in behaves; a run reads these from services.json. Times are real seconds.
struct AdsMediationSettings {
    // From Build to the completion notification.
    float initDelay = 1.0f;
    // From initialisation, or from the end of a show, until the next ad of that kind is ready.
    float loadTime = 3.0f;
    // How long an ad stays on screen before it closes by itself.
    float showLength = 5.0f;
    // Every show reports a failure instead.
    bool failToShow = false;
};

enum class AdKind { Interstitial, Rewarded };

// A manager of the local stand-in. On screen an ad is a placeholder: the window draws a panel while
// AdOnScreen() is set and closes it on a click; headless it closes after the show length.
class LocalAdsManager final : public IAdsManager {
public:
    using Extras = std::vector<std::pair<std::string, std::string>>;
    LocalAdsManager(const AdsMediationSettings& settings, std::shared_ptr<AdsGlobalSettings> global,
                    std::function<void()> onInitialized, Extras extras, bool hasKey);

    bool IsInterstitialReady() const override;
    bool IsRewardedReady() const override;
    void ShowInterstitial() override;
    void ShowRewarded() override;
    void SetAppReturnAdsEnabled(bool enabled) override { _appReturnAds = enabled; }
    bool AppReturnAdsEnabled() const override { return _appReturnAds; }

    bool Initialized() const { return _initialized; }
    const Extras& MediationExtras() const { return _extras; }
    std::optional<AdKind> AdOnScreen() const { return _onScreen; }
    // The placeholder was clicked: the ad closes on the next frame; a rewarded video grants nothing.
    void CloseAdOnScreen();
    void ApplicationResumed();

private:
    friend class LocalAdsMediation;
    void BeginInitialising();
    void Load(AdKind kind);
    void Show(AdKind kind);
    void EndShow(unsigned serial, bool watchedToTheEnd);

    AdsMediationSettings _settings;
    std::shared_ptr<AdsGlobalSettings> _global;
    std::function<void()> _onInitialized;
    Extras _extras;
    bool _hasKey;
    bool _initialized = false;
    bool _interstitialLoaded = false;
    bool _rewardedLoaded = false;
    bool _appReturnAds = false;
    std::optional<AdKind> _onScreen;
    unsigned _showSerial = 0;
    std::optional<double> _lastInterstitialEnd;
    Lifetime _life;
};

// The local stand-in for the ads mediation SDK: results arrive through the main-thread dispatcher.
class LocalAdsMediation final : public IAdsMediation {
public:
    explicit LocalAdsMediation(AdsMediationSettings settings = {});

    std::unique_ptr<IAdsManagerBuilder> NewManagerBuilder(const std::string& sdkKey) override;
    AdsGlobalSettings* GlobalSettings() override { return _global.get(); }
    void OnApplicationPause(bool paused) override;

    const AdsMediationSettings& Settings() const { return _settings; }
    // The manager whose ad is on screen (the window's placeholder panel), or null.
    LocalAdsManager* ManagerShowingAd() const;

private:
    friend class LocalAdsManagerBuilder;
    std::shared_ptr<LocalAdsManager> Build(std::function<void()> onInitialized, LocalAdsManager::Extras extras,
                                           bool hasKey);

    AdsMediationSettings _settings;
    std::shared_ptr<AdsGlobalSettings> _global;
    std::vector<std::weak_ptr<LocalAdsManager>> _managers;
};

} // namespace engine
