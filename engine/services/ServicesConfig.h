#pragma once
#include <string>

#include "engine/services/InstallAttribution.h"
#include "engine/services/LocalAdsMediation.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "engine/services/ReviewService.h"

namespace engine {

// How a run's local service stand-ins behave, from "services.json" in the data directory:
//   {"ads": {"initDelay", "loadTime", "showLength" (seconds), "failToShow" (bool)},
//    "attribution": {"consentAllowsTracking" (bool)},
//    "remoteConfig": {"dependencyStatus" (name), "fetchDelay" (seconds), "fetchFails" (bool)},
//    "review": {"requestFails" (bool)}}
// Every field is optional. A file that breaks these rules (unknown field, wrong type, negative or
// non-finite time) is one error line, and every setting keeps its default.
struct ServicesConfig {
    AdsMediationSettings ads;
    InstallAttributionSettings attribution;
    RemoteConfigSettings remoteConfig;
    ReviewSettings review;

    // A missing file gives the defaults without a word; anything else in its place (a directory, a
    // device) is the error line of a damaged file.
    static ServicesConfig Load(const std::string& directory);
    // Same rules for a text already read; `source` names it in the error line.
    static ServicesConfig Parse(const std::string& text, const std::string& source);
    // Puts local stand-ins with these settings behind AdsMediation, InstallAttribution, RemoteConfigService
    // and ReviewService.
    void InstallLocalServices() const;

    static constexpr const char* FileName = "services.json";
};

} // namespace engine
