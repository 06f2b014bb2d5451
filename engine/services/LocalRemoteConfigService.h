#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Lifetime.h"
#include "engine/services/RemoteConfigService.h"

namespace engine {

// How the local stand-in behaves; a run reads these from services.json.
struct RemoteConfigSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // Real seconds from the fetch call to its continuation.
    float fetchDelay = 0.5f;
    bool fetchFails = false;
};

// The local stand-in: "the service" is "remote-config.json" in the data directory, a JSON object of
// key -> value, read when a fetch reaches it. No file means the service holds no values; a file that
// is not a JSON object is logged and fails the fetch.
class LocalRemoteConfigService final : public IRemoteConfigService {
public:
    explicit LocalRemoteConfigService(RemoteConfigSettings settings = {}) : _settings(settings) {}

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void EnsureDefaultApp() override { _coreReady = true; }
    bool CoreReady() const override { return _coreReady; }

    void Fetch(double cacheExpirationSeconds, std::function<void(const RemoteFetchTask&)> done) override;
    RemoteConfigInfo Info() const override { return _info; }
    void Activate(std::function<void(bool changed)> done) override;

    RemoteValue<std::int64_t> GetLong(const std::string& key) const override;
    RemoteValue<bool> GetBool(const std::string& key) const override;

    const RemoteConfigSettings& Settings() const { return _settings; }
    int ServiceReads() const { return _serviceReads; }

    static constexpr const char* FileName = "remote-config.json";

private:
    void CompleteFetch(double cacheExpirationSeconds);

    RemoteConfigSettings _settings;
    bool _coreReady = false;
    RemoteConfigInfo _info;
    nlohmann::json _fetched = nlohmann::json::object();
    nlohmann::json _active = nlohmann::json::object();
    bool _hasFetched = false;
    // Unscaled time of the last successful read of the service, for the cache.
    std::optional<double> _lastServiceRead;
    int _serviceReads = 0;
    Lifetime _life;
};

} // namespace engine
