/*
 * Sets up the services that outlive a scene change, in a fixed order. Awake settles which object
 * holds the single instance, and only that one goes on in Start to set the display and time values
 * and build the ads manager. The ads SDK answers later through a callback, which connects install
 * attribution before it adjusts the ads settings. The dependency check of remote configuration
 * runs beside this and waits for none of it.
 */
#include "game/services/AdInit.h"

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/time/Time.h"
#include "game/frame/SingleInstance.h"
#include "game/services/ServiceKeys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AdInit);

AdInit* AdInit::Singleton() { return SingleInstance<AdInit>::Get(); }

void AdInit::Awake() {
    if (SingleInstance<AdInit>::TakeIfFree(this))
        engine::DontDestroyOnLoad(&gameObject());
    else
        engine::Destroy(&gameObject());
    // Every services object marks the guided tutorial as done, so a game scene opened after it skips it.
    engine::Preferences::SetInt("Tutorial", 1);
}

void AdInit::Start() {
    // An object that lost the single instance in Awake stops here, so it neither builds a second
    // manager nor resets the time scale.
    if (Singleton() != this) return;
    engine::Application::screenNeverSleeps = true;
    engine::Application::vSyncCount = 0;
    engine::Application::targetFrameRate = 90;
    engine::Time::SetTimeScale(1);
    Init();
    engine::LifeWatch watch = Life().Watch();
    engine::RemoteConfigService::Instance().CheckAndFixDependencies([this, watch](engine::DependencyStatus status) {
        // The answer may come after this object was destroyed; the watch ends the callback before
        // anything else runs.
        if (!watch.Alive()) return;
        if (status == engine::DependencyStatus::Available)
            engine::RemoteConfigService::Instance().EnsureDefaultApp();
        else
            engine::Debug::LogError(std::string("Could not resolve all remote-configuration dependencies: ") +
                                    engine::DependencyStatusName(status));
    });
}

void AdInit::Init() {
    engine::LifeWatch watch = Life().Watch();
    auto builder = engine::AdsMediation::Instance().NewManagerBuilder(ServiceKeys::AdsSdk());
    // Set on the builder ahead of Build, so the manager has its callback from the beginning.
    builder->OnInitializationComplete([this, watch] {
        if (watch.Alive()) OnAdsInitialized();
    });
    builder->AddMediationExtra(engine::AdsMediation::PartnerDataProcessingOptionsKey, "LDU");
    _manager = builder->Build();
}

void AdInit::OnAdsInitialized() {
    AttributionConnect();
    if (engine::AdsGlobalSettings* settings = engine::AdsMediation::Instance().GlobalSettings()) {
        settings->interstitialsWhenVideoCostLower = true;
        settings->eventsOnMainThread = true;
        settings->loadingMode = engine::AdsLoadingMode::Optimal;
    }
    // _manager is assigned only once Build has returned, hence the check.
    if (_manager) _manager->SetAppReturnAdsEnabled(true);
}

void AdInit::AttributionConnect() {
    _instance = &engine::InstallAttribution::Instance().GetInstance(ServiceKeys::Attribution());
    // Consent is read afresh on each call and applied before Connect, so a choice changed while
    // the game was paused takes effect on the next resume.
    if (_instance->ConsentAllowsTracking())
        _instance->OptIn();
    else
        _instance->OptOut();
    _instance->SetStoreType(engine::AttributionStoreType::AndroidStore);
    _instance->Connect();
}

} // namespace game
