/*
 * Fetches three ad settings from remote configuration and hands them to Ads and the ads SDK. Awake
 * starts the fetch, FetchComplete checks its outcome, and ApplyActivatedValues runs once the
 * service has activated the values. The callbacks carry a Ref instead of this, so the chain can
 * finish after the component is destroyed. Each setting is checked separately: a refused one keeps
 * its former value and does not hold back the others. Ads and the SDK settings are looked up when
 * the values are applied, and one that is absent then is skipped without another try.
 */
#include "game/services/CrossPromoState.h"

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/services/AdsMediation.h"
#include "game/services/Ads.h"

#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(CrossPromoState);

namespace {

// A remote delay the game can use: present, a whole number, 1 s .. 1 day. Anything else is logged and
// refused, so the caller applies nothing.
bool AcceptDelay(const char* key, const engine::RemoteValue<std::int64_t>& read, std::int32_t& out) {
    // The source is settled before the value is looked at. A refusal returns with out untouched,
    // so the caller must use it only on true.
    switch (read.source) {
    case engine::RemoteValueSource::Missing:
        engine::Debug::Log(std::string(key) + ": not in the remote values; nothing applied");
        return false;
    case engine::RemoteValueSource::WrongType:
        engine::Debug::LogError(std::string(key) + ": the remote value is not a whole number; nothing applied");
        return false;
    case engine::RemoteValueSource::Remote: break;
    }
    // The range is tested on the 64-bit value, before narrowing: 4294967356 would otherwise shrink
    // to 60 and pass as a normal delay. 1 and 86400 are accepted, 0 and 86401 refused.
    if (read.value <= 0 || read.value > CrossPromoState::kLongestDelaySeconds) {
        engine::Debug::LogError(std::string(key) + ": " + std::to_string(read.value) +
                                " is outside 1.." + std::to_string(CrossPromoState::kLongestDelaySeconds) +
                                " seconds; nothing applied");
        return false;
    }
    // Within range, so the narrowing keeps the value.
    out = static_cast<std::int32_t>(read.value);
    engine::Debug::Log(std::string(key) + ": " + std::to_string(out));
    return true;
}

// A flag has no range to check, but its source matters: without this test a missing key could pass
// for false and switch the ad timer off.
bool AcceptFlag(const char* key, const engine::RemoteValue<bool>& read, bool& out) {
    switch (read.source) {
    case engine::RemoteValueSource::Missing:
        engine::Debug::Log(std::string(key) + ": not in the remote values; nothing applied");
        return false;
    case engine::RemoteValueSource::WrongType:
        engine::Debug::LogError(std::string(key) + ": the remote value is not true or false; nothing applied");
        return false;
    case engine::RemoteValueSource::Remote: break;
    }
    out = read.value;
    engine::Debug::Log(std::string(key) + ": " + (out ? "True" : "False"));
    return true;
}

} // namespace

void CrossPromoState::Awake() { FetchDataAsync(); }

void CrossPromoState::FetchDataAsync() {
    engine::Debug::Log("Fetching data...");
    engine::Ref<CrossPromoState> self(this);
    // Cache expiration 0: every fetch goes to the service.
    engine::RemoteConfigService::Instance().Fetch(
        0, [self](const engine::RemoteFetchTask& task) { FetchComplete(self, task); });
}

void CrossPromoState::FetchComplete(engine::Ref<CrossPromoState> self, const engine::RemoteFetchTask& fetchTask) {
    if (!fetchTask.isCompleted) {
        engine::Debug::LogError("Retrieval hasn't finished.");
        return;
    }
    engine::IRemoteConfigService& service = engine::RemoteConfigService::Instance();
    engine::RemoteConfigInfo info = service.Info();
    // A completed task may still have failed, so the service's own status decides whether to go
    // on.
    if (info.lastFetchStatus != engine::LastFetchStatus::Success) {
        engine::Debug::LogError(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") +
                                engine::LastFetchStatusName(info.lastFetchStatus));
        return;
    }
    // The values are read inside the callback because fetched values take effect only on
    // activation. The flag it receives is ignored; the values are applied whatever it says.
    service.Activate([self](bool) { ApplyActivatedValues(self); });
}

void CrossPromoState::ApplyActivatedValues(engine::Ref<CrossPromoState> self) {
    engine::IRemoteConfigService& service = engine::RemoteConfigService::Instance();
    engine::Debug::Log("Remote data loaded and ready for use. Last fetch time " + service.Info().fetchTime.ToText() +
                       ".");
    engine::Debug::Log("Android");

    // Null once the component is gone; only the writes to its own fields depend on it.
    CrossPromoState* state = self.Get();

    std::int32_t timer = 0;
    if (AcceptDelay("ad_timer_max_android", service.GetLong("ad_timer_max_android"), timer)) {
        if (state) state->ad_timer_max_android = timer;
        // Ads reads the delay on every Update, so this also changes the period under way. With the
        // counter at 50, a change from 60 to 30 moves the threshold from 57 to 27, and the next
        // running Update passes it.
        if (Ads* ads = Ads::Singleton()) ads->InterstitialDelay = timer;
    }

    std::int32_t interval = 0;
    if (AcceptDelay("general_ad_delay_android", service.GetLong("general_ad_delay_android"), interval)) {
        if (state) state->general_ad_delay_android = interval;
        if (engine::AdsGlobalSettings* settings = engine::AdsMediation::Instance().GlobalSettings())
            settings->minimumInterstitialInterval = interval;
    }

    bool needTimer = false;
    if (AcceptFlag("need_ad_timer_android", service.GetBool("need_ad_timer_android"), needTimer)) {
        if (state) state->need_ad_timer_android = needTimer;
        // With false, Ads::Update returns before it adds time, so the counter stands still and
        // goes on from there if the flag turns true. The placements called directly are not
        // affected.
        if (Ads* ads = Ads::Singleton()) ads->NeedAdTimer = needTimer;
    }
}

} // namespace game
