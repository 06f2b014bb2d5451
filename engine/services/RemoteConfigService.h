#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/WallClock.h"

namespace engine {

// Whether the remote-configuration SDK's dependencies are present on this device.
enum class DependencyStatus { Available, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);
// Reads a name as DependencyStatusName writes it; false for anything else.
bool ParseDependencyStatus(const std::string& name, DependencyStatus& outStatus);

enum class LastFetchStatus { Pending, Success, Failure };
const char* LastFetchStatusName(LastFetchStatus status);

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    // When the last successful fetch ended.
    DateTime fetchTime;
};

// What a fetch hands its continuation.
struct RemoteFetchTask {
    bool isCompleted = true;
};

enum class RemoteValueSource { Remote, Missing, WrongType };

// A typed read: Remote with the value, Missing when the service holds no such key, WrongType when it
// holds something else (outside input: the caller must not use it).
template <class T>
struct RemoteValue {
    RemoteValueSource source = RemoteValueSource::Missing;
    T value{};
    bool IsRemote() const { return source == RemoteValueSource::Remote; }
};

// The remote-configuration SDK with its app-services core. Every continuation runs on the main
// thread on a later frame.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Touches the default app instance, which brings up the app-services core.
    virtual void EnsureDefaultApp() = 0;
    virtual bool CoreReady() const = 0;

    // Values younger than the cache expiration are served from the cache; 0 always asks the service.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(const RemoteFetchTask&)> done) = 0;
    virtual RemoteConfigInfo Info() const = 0;
    // Makes the fetched values the ones read; `done` says whether anything changed.
    virtual void Activate(std::function<void(bool changed)> done) = 0;

    // Reads of the activated values. Integers are whole JSON numbers within 64 bits.
    virtual RemoteValue<std::int64_t> GetLong(const std::string& key) const = 0;
    virtual RemoteValue<bool> GetBool(const std::string& key) const = 0;
};

// The game's remote-configuration SDK. Starts as a LocalRemoteConfigService with default settings.
class RemoteConfigService {
public:
    static IRemoteConfigService& Instance();
    // Null puts a default LocalRemoteConfigService back.
    static void SetInstance(std::unique_ptr<IRemoteConfigService> instance);
    static void Reset() { SetInstance(nullptr); }
};

} // namespace engine
