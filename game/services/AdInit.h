#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/InstallAttribution.h"

namespace game {

// The persistent services object: the first one becomes the single instance and survives scene loads,
// a later one destroys itself; every one records the first-play tutorial as done. Its start sets the
// display settings, builds the ads manager and brings up the remote-configuration core.
class AdInit : public engine::Component {
public:
    // The live instance, or null (none created yet, or it was destroyed: the placements and the remote
    // values find none from the moment it is).
    static AdInit* Singleton();

    // Empty until the instance's start builds it.
    const std::shared_ptr<engine::IAdsManager>& Manager() const { return _manager; }
    engine::IAttributionInstance* Instance() const { return _instance; }

    // False while an interstitial shown by Ads::Inter has neither closed nor failed.
    bool InterWas = true;
    // False while a rewarded video shown by Ads::Reward has neither completed, closed nor failed.
    bool RewardWas = true;

    void Awake() override;
    void Start() override;

    void Init();
    // Also run by Ads on every resume from a pause.
    void AttributionConnect();

private:
    void OnAdsInitialized();

    std::shared_ptr<engine::IAdsManager> _manager;
    engine::IAttributionInstance* _instance = nullptr;
};

} // namespace game
