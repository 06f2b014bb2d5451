/*
 * Plays a remote-configuration service from a local JSON file, answering through callbacks on the
 * main thread. A successful read of the file replaces _fetched, and activation copies that into
 * _active, which is what the typed getters read. A caller therefore fetches, waits for the
 * callback, activates, waits again and then reads. Callbacks are bound to _life, so those still
 * pending when the service is destroyed never run.
 */
#include "engine/services/LocalRemoteConfigService.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/JsonInput.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/time/Time.h"

#include <limits>

namespace engine {

void LocalRemoteConfigService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = _settings.dependencyStatus;
    MainThreadDispatcher::Post(
        [status, done = std::move(done)] {
            if (done) done(status);
        },
        _life.Watch());
}

void LocalRemoteConfigService::Fetch(double cacheExpirationSeconds,
                                     std::function<void(const RemoteFetchTask&)> done) {
    MainThreadDispatcher::PostAfter(
        _settings.fetchDelay,
        [this, cacheExpirationSeconds, done = std::move(done)] {
            // The outcome is stored first so that done can read it through Info(); the task it
            // receives looks the same after a failure.
            CompleteFetch(cacheExpirationSeconds);
            if (done) done(RemoteFetchTask{});
        },
        _life.Watch());
}

void LocalRemoteConfigService::CompleteFetch(double cacheExpirationSeconds) {
    if (_settings.fetchFails) {
        _info.lastFetchStatus = LastFetchStatus::Failure;
        return;
    }
    double now = static_cast<double>(Time::unscaledTime());
    // Age is measured once the delay has passed, not at the call. With an expiration of 60 and a
    // read at 10, a fetch completing at 50 uses the cache, while one at 70 reads the file again.
    if (cacheExpirationSeconds > 0 && _lastServiceRead && now - *_lastServiceRead < cacheExpirationSeconds) {
        _info.lastFetchStatus = LastFetchStatus::Success;
        return;
    }
    std::string path = Application::PersistentDataPath() + "/" + FileName;
    nlohmann::json values = nlohmann::json::object();
    // Only a missing file serves no values; a directory or a device in its place is a damaged file.
    JsonFileFailure failure;
    std::optional<nlohmann::json> parsed = ReadJsonFile(path, failure);
    if (parsed || failure.problem != JsonFileProblem::Missing) {
        if (parsed && !parsed->is_object()) failure.reason = "not an object";
        if (!parsed || !parsed->is_object()) {
            Debug::LogError("Remote config: " + path + " is not a JSON object of key -> value (" +
                            failure.reason + "); the fetch failed");
            _info.lastFetchStatus = LastFetchStatus::Failure;
            return;
        }
        values = std::move(*parsed);
    }
    _fetched = std::move(values);
    _hasFetched = true;
    _lastServiceRead = now;
    ++_serviceReads;
    _info.lastFetchStatus = LastFetchStatus::Success;
    _info.fetchTime = WallClock::Now();
}

void LocalRemoteConfigService::Activate(std::function<void(bool changed)> done) {
    MainThreadDispatcher::Post(
        [this, done = std::move(done)] {
            bool changed = _hasFetched && _fetched != _active;
            // Copied after the comparison, and not moved, so that a second Activate without a new
            // fetch finds both sets equal and reports no change.
            if (_hasFetched) _active = _fetched;
            if (done) done(changed);
        },
        _life.Watch());
}

RemoteValue<std::int64_t> LocalRemoteConfigService::GetLong(const std::string& key) const {
    auto it = _active.find(key);
    if (it == _active.end()) return {};
    // Tested first because is_number_integer() is also true for unsigned values.
    // 9223372036854775807 still fits; one more is WrongType instead of wrapping negative. A number
    // written as 5.0 is a float and also ends as WrongType.
    if (it->is_number_unsigned()) {
        auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return {RemoteValueSource::WrongType, 0};
        return {RemoteValueSource::Remote, static_cast<std::int64_t>(u)};
    }
    if (it->is_number_integer()) return {RemoteValueSource::Remote, it->get<std::int64_t>()};
    return {RemoteValueSource::WrongType, 0};
}

RemoteValue<bool> LocalRemoteConfigService::GetBool(const std::string& key) const {
    auto it = _active.find(key);
    if (it == _active.end()) return {};
    if (it->is_boolean()) return {RemoteValueSource::Remote, it->get<bool>()};
    return {RemoteValueSource::WrongType, false};
}

} // namespace engine
