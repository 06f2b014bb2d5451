/*
 * Decides when an ad may be shown and keeps the bookkeeping until it ends. Update counts towards a
 * period and raises OnInterstitial; the listener answers through TimerInter, and the manager's
 * closed or failed event finally resets the counter. The flags InterWas and RewardWas live on
 * AdInit, not here: a show call sets one to false and the matching end event sets it back to true.
 * Start connects those events, so AdInit must have built its manager before Start runs.
 */
#include "game/services/Ads.h"

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "game/frame/AnalyticsEventManager.h"
#include "game/frame/SingleInstance.h"
#include "game/frame/TutorialFinishedSignal.h"
#include "game/services/AdInit.h"

#include <limits>

namespace game {

ENGINE_REGISTER_COMPONENT(Ads);

std::string Ads::_whatButtonReward;

namespace {

// Null both without a services object and before its manager is built, so the availability checks
// treat the two alike.
engine::IAdsManager* ManagerOfServices() {
    AdInit* services = AdInit::Singleton();
    return services ? services->Manager().get() : nullptr;
}

constexpr const char* kCountKey = "InterstitialAndRewarded";

} // namespace

Ads* Ads::Singleton() { return SingleInstance<Ads>::Get(); }

void Ads::Awake() {
    SingleInstance<Ads>::Take(this);
    engine::Application::screenNeverSleeps = true;
    // Before the entry object, which subscribes once the start-up is done: the ads hear the end first.
    _tutorialFinished =
        TutorialFinishedSignal::OnTutorialFinished.Connect(Life(), [this] { OnTutorialFinished(); });
    // Only the presence of the key counts, not its value. AdInit::Awake writes it, so after a
    // services object has woken the timer may run from the start.
    if (engine::Preferences::HasKey("Tutorial")) _canShowAds = true;
}

void Ads::Start() {
    AdInit* services = AdInit::Singleton();
    if (services && services->Manager()) {
        const std::shared_ptr<engine::IAdsManager>& manager = services->Manager();
        const engine::Lifetime& life = Life();
        _managerEvents += manager->OnInterstitialClosed.Connect(life, [this] { InterstitialAdClosedEvent(); });
        _managerEvents += manager->OnInterstitialFailedToShow.Connect(
            life, [this](const std::string& error) { OnInterstitialAdFailedToShow(error); });
        _managerEvents += manager->OnRewardedCompleted.Connect(life, [this] { RewardedVideoAdRewardedEvent(); });
        _managerEvents += manager->OnRewardedFailedToShow.Connect(
            life, [this](const std::string& error) { OnRewardedAdFailedToShow(error); });
        _managerEvents += manager->OnRewardedClosed.Connect(life, [this] { OnRewardedAdClosed(); });
    }
    // Comes after the events are connected, so that the end of this first interstitial is heard as
    // well.
    if (engine::SceneManager::ActiveSceneName() == "Play") SpawnInter();
    AnalyticsEventManager::OnEvent("SpawnedOnMap");
}

// A manager that went first (the services object destroyed) is let go of without being touched.
void Ads::OnDisable() {
    _managerEvents.Clear();
    _tutorialFinished.Release();
}

void Ads::OnDestroy() {
    _managerEvents.Clear();
    _tutorialFinished.Release();
}

void Ads::OnApplicationPause(bool paused) {
    if (paused) return;
    // Only the return from a pause gets here; it lets attribution read the consent again.
    if (AdInit* services = AdInit::Singleton()) services->AttributionConnect();
}

float Ads::DelayMinus(int seconds) const {
    // The subtraction is done in 64 bits because a delay near the lowest 32-bit value would
    // overflow. With the default delay of 60, DelayMinus(3) is 57 and DelayMinus(20) is 40.
    return static_cast<float>(static_cast<std::int64_t>(InterstitialDelay) - seconds);
}

void Ads::Update() {
    // While the timer is off or not yet allowed, the counter stands still, so that time does not
    // count towards the period.
    if (!NeedAdTimer || !_canShowAds) return;
    _interstitialDelayCounter += engine::Time::deltaTime();
    // The request goes out three seconds before the period ends, at 57 of 60, which leaves room
    // for a countdown. _timerInter then keeps later frames from raising it again until the ad ends
    // or TimerInter gives up.
    if (_interstitialDelayCounter < DelayMinus(3) || _timerInter) return;
    if (IsInterstitalAvialiabe()) {
        _timerInter = true;
        OnInterstitial.Raise();
    } else {
        // Try again 17 seconds later.
        _interstitialDelayCounter = DelayMinus(20);
    }
}

bool Ads::IsInterstitalAvialiabe() const {
    engine::IAdsManager* manager = ManagerOfServices();
    return manager && manager->IsInterstitialReady();
}

bool Ads::IsRewardedAvialiabe() const {
    engine::IAdsManager* manager = ManagerOfServices();
    return manager && manager->IsRewardedReady();
}

// With no ad ready, the counter is moved to 40 of 60, so the timer's first try comes after 17
// counted seconds instead of 57.
void Ads::SpawnInter() {
    if (IsInterstitalAvialiabe())
        Inter();
    else
        _interstitialDelayCounter = DelayMinus(20);
}

// Unlike SpawnInter, a missing ad leaves the timer's counter as it was. The other placements for
// closed screens and JustInter do the same.
void Ads::ShopCloseInter() {
    if (IsInterstitalAvialiabe()) Inter();
}

void Ads::InventoryCloseInter() {
    if (IsInterstitalAvialiabe()) Inter();
}

void Ads::DefendersShopCloseInter() {
    if (IsInterstitalAvialiabe()) Inter();
}

void Ads::JustInter() {
    if (IsInterstitalAvialiabe()) Inter();
}

void Ads::TimerInter() {
    if (IsInterstitalAvialiabe()) {
        // _timerInter stays true here on purpose: Interstitial clears it when the ad closes or
        // fails.
        Inter();
        return;
    }
    // The ad that was ready when the countdown began is no longer available, so the timer is
    // released and tries again after 17 seconds.
    _timerInter = false;
    _interstitialDelayCounter = DelayMinus(20);
}

// Does not ask whether an ad is ready; the placements check that before they call it.
void Ads::Inter() {
    AdInit* services = AdInit::Singleton();
    if (!services || !services->Manager()) return;
    // Pending before the show: a failure reported during the show call ends it like any other.
    services->InterWas = false;
    services->Manager()->ShowInterstitial();
}

void Ads::OnTutorialFinished() { _canShowAds = true; }

void Ads::GiveMoney() {
    if (IsRewardedAvialiabe()) Reward("Money");
}

void Ads::Reward(const std::string& whatButtonReward) {
    // Kept because the completed event carries no label of its own; RewardedVideoAdRewardedEvent
    // reports it.
    _whatButtonReward = whatButtonReward;
    AdInit* services = AdInit::Singleton();
    if (!services || !services->Manager()) return;
    services->RewardWas = false;
    services->Manager()->ShowRewarded();
}

// One stored count serves interstitials and rewarded videos together. A missing key gives 1, a
// stored 4 becomes 5, and the new value is sent with the event.
void Ads::InterstitialAndRewardedEvent() {
    int stored = engine::Preferences::GetInt(kCountKey);
    // A stored count at the top of the range stays there rather than overflowing.
    int count = !engine::Preferences::HasKey(kCountKey)                ? 1
                : stored == std::numeric_limits<int>::max()           ? stored
                                                                      : stored + 1;
    engine::Preferences::SetInt(kCountKey, count);
    AnalyticsEventManager::OnEvent(kCountKey, "whatCount", std::to_string(engine::Preferences::GetInt(kCountKey)));
}

void Ads::InterstitialAdClosedEvent() { Interstitial(); }
void Ads::OnInterstitialAdFailedToShow(const std::string&) { Interstitial(); }

void Ads::Interstitial() {
    AdInit* services = AdInit::Singleton();
    // InterWas is false only after Inter, so an interstitial started elsewhere restarts the period
    // below without being counted.
    if (services && !services->InterWas) {
        InterstitialAndRewardedEvent();
        services->InterWas = true;
    }
    // Every interstitial that ends, whoever showed it, restarts the period.
    _interstitialDelayCounter = 0;
    _timerInter = false;
}

void Ads::RewardedVideoAdRewardedEvent() {
    AdInit* services = AdInit::Singleton();
    // Setting the flag back makes one shown video count once; a close event that follows finds it
    // true and changes nothing.
    if (services && !services->RewardWas) {
        InterstitialAndRewardedEvent();
        services->RewardWas = true;
    }
    AnalyticsEventManager::OnEvent("Reward", "WhatReward", _whatButtonReward);
}

void Ads::OnRewardedAdFailedToShow(const std::string&) { OnRewardedAdClosed(); }

// Also ends a video that failed or was left early: the flag is restored, but nothing is counted or
// reported.
void Ads::OnRewardedAdClosed() {
    if (AdInit* services = AdInit::Singleton(); services && !services->RewardWas) services->RewardWas = true;
}

} // namespace game
