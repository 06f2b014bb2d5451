#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/services/AdsMediation.h"

namespace game {

// The game scene's ad placements: interstitials when the scene opens, when screens close and on a
// repeating timer (the HUD counts down on OnInterstitial, then calls TimerInter), rewarded videos on
// request, and the count of ads seen. Shows through AdInit's manager; without a services object
// (the game scene opened directly) it never shows anything.
class Ads : public engine::Component {
public:
    // The live object, or null once it was destroyed.
    static Ads* Singleton();

    // Seconds of one timer period; remote configuration may replace it.
    std::int32_t InterstitialDelay = 60;
    // The timer switch; remote configuration may replace it.
    bool NeedAdTimer = true;
    // The timer wants an interstitial countdown.
    engine::Event<Ads> OnInterstitial;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    bool IsInterstitalAvialiabe() const;
    bool IsRewardedAvialiabe() const;

    // Placements: each shows an interstitial only when one is available.
    void SpawnInter();
    void ShopCloseInter();
    void InventoryCloseInter();
    void DefendersShopCloseInter();
    void TimerInter();
    void JustInter();

    void Inter();
    // The tutorial's end: the timer counts from now on.
    void OnTutorialFinished();
    void GiveMoney();
    void Reward(const std::string& whatButtonReward);
    void InterstitialAndRewardedEvent();

    // The ads manager's events.
    void InterstitialAdClosedEvent();
    void OnInterstitialAdFailedToShow(const std::string& error);
    void RewardedVideoAdRewardedEvent();
    void OnRewardedAdFailedToShow(const std::string& error);
    void OnRewardedAdClosed();

    // The timer's state, for the HUD and tests.
    float InterstitialDelayCounter() const { return _interstitialDelayCounter; }
    bool TimerInterUnderWay() const { return _timerInter; }
    bool CanShowAds() const { return _canShowAds; }

private:
    void Interstitial();
    // InterstitialDelay minus a few seconds, without overflow whatever the delay holds.
    float DelayMinus(int seconds) const;

    float _interstitialDelayCounter = 0;
    bool _timerInter = false;
    bool _canShowAds = false;
    static std::string _whatButtonReward;

    // The services' manager's events, from the start until the object is disabled.
    engine::Subscriptions _managerEvents;
    // The tutorial's end, from the object's creation until it is disabled.
    engine::Subscription _tutorialFinished;
};

} // namespace game
