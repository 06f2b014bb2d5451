#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Event.h"

namespace engine {

// How the SDK loads its ads; the game asks for Optimal.
enum class AdsLoadingMode : int { Default = 0, Optimal = 2 };

// The SDK's process-wide settings. They exist once the SDK has begun initialising (a manager was built).
struct AdsGlobalSettings {
    bool interstitialsWhenVideoCostLower = false;
    bool eventsOnMainThread = false;
    AdsLoadingMode loadingMode = AdsLoadingMode::Default;
    // Seconds that must pass after an interstitial before the next one is ready; 0 for none.
    int minimumInterstitialInterval = 0;
};

// One mediation manager: readiness, showing, and what happened to the ads it showed. Events are
// raised on the main thread, on a frame after the call that caused them.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedReady() const = 0;
    // Showing what is not ready reports a failure to show.
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded() = 0;
    // An interstitial when the user comes back to the application.
    virtual void SetAppReturnAdsEnabled(bool enabled) = 0;
    virtual bool AppReturnAdsEnabled() const = 0;

    Event<IAdsManager> OnInterstitialClosed;
    Event<IAdsManager, std::string> OnInterstitialFailedToShow;
    Event<IAdsManager> OnRewardedCompleted;
    Event<IAdsManager, std::string> OnRewardedFailedToShow;
    Event<IAdsManager> OnRewardedClosed;

protected:
    // Each manager raises the events above itself.
    template <class... A>
    static void Raise(Event<IAdsManager, A...>& event, std::type_identity_t<A>... args) {
        event.Raise(args...);
    }
};

// Builds a manager: the completion handler runs when the SDK has finished initialising.
class IAdsManagerBuilder {
public:
    virtual ~IAdsManagerBuilder() = default;
    virtual IAdsManagerBuilder& OnInitializationComplete(std::function<void()> handler) = 0;
    // Options the SDK hands to one of its partner networks.
    virtual IAdsManagerBuilder& AddMediationExtra(const std::string& key, const std::string& value) = 0;
    virtual std::shared_ptr<IAdsManager> Build() = 0;
};

class IAdsMediation {
public:
    virtual ~IAdsMediation() = default;
    // The SDK key is kept by the SDK and never logged.
    virtual std::unique_ptr<IAdsManagerBuilder> NewManagerBuilder(const std::string& sdkKey) = 0;
    // Null until the SDK has begun initialising.
    virtual AdsGlobalSettings* GlobalSettings() = 0;
    // The host forwards the application's pause and resume (app-return ads).
    virtual void OnApplicationPause(bool paused) = 0;
};

// The game's ads SDK. Starts as a LocalAdsMediation with default settings; tests and the host install others.
class AdsMediation {
public:
    static IAdsMediation& Instance();
    // Null puts a default LocalAdsMediation back.
    static void SetInstance(std::unique_ptr<IAdsMediation> instance);
    static void Reset() { SetInstance(nullptr); }

    // The extra that carries a partner network's data-processing options.
    static constexpr const char* PartnerDataProcessingOptionsKey = "partner_data_processing_options";
};

} // namespace engine
