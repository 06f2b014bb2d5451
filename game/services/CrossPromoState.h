#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/services/RemoteConfigService.h"

namespace game {

// Fetches the interstitial timing from remote configuration once, when created, and hands it to the
// Ads object (when one exists at that moment) and to the ads SDK's minimum interval. Only values the
// service holds, of the right type and within 1 s .. 1 day, are applied.
class CrossPromoState : public engine::Component {
public:
    // Seconds; goes to Ads::InterstitialDelay.
    std::int32_t ad_timer_max_android = 60;
    // Seconds; the ads SDK's minimum interval between interstitials.
    std::int32_t general_ad_delay_android = 30;
    // Goes to Ads::NeedAdTimer.
    bool need_ad_timer_android = true;

    void Awake() override;

    void FetchDataAsync();
    // The fetch may end after the start screen has gone (the player pressed play quickly): the values
    // still reach Ads and the SDK, and this object's own fields only while it lives.
    static void FetchComplete(engine::Ref<CrossPromoState> self, const engine::RemoteFetchTask& fetchTask);

    static constexpr std::int64_t kLongestDelaySeconds = 24 * 60 * 60;

private:
    static void ApplyActivatedValues(engine::Ref<CrossPromoState> self);
};

} // namespace game
