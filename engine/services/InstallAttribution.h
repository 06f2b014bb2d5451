#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine {

enum class AttributionStoreType { Unknown, AndroidStore, OtherStore };
enum class TrackingChoice { Undecided, OptedIn, OptedOut };

// One attribution instance, bound to the key it was obtained with.
class IAttributionInstance {
public:
    virtual ~IAttributionInstance() = default;
    // What the consent-management platform answered for this user.
    virtual bool ConsentAllowsTracking() const = 0;
    virtual void OptIn() = 0;
    virtual void OptOut() = 0;
    virtual void SetStoreType(AttributionStoreType store) = 0;
    // Without a deep link.
    virtual void Connect() = 0;
};

class IInstallAttribution {
public:
    virtual ~IInstallAttribution() = default;
    // The same key gives the same instance. The key is never logged.
    virtual IAttributionInstance& GetInstance(const std::string& key) = 0;
};

// How the local stand-in answers; a run reads it from services.json.
struct InstallAttributionSettings {
    bool consentAllowsTracking = false;
};

class LocalAttributionInstance final : public IAttributionInstance {
public:
    explicit LocalAttributionInstance(const InstallAttributionSettings& settings) : _settings(settings) {}

    bool ConsentAllowsTracking() const override { return _settings.consentAllowsTracking; }
    void OptIn() override { _tracking = TrackingChoice::OptedIn; }
    void OptOut() override { _tracking = TrackingChoice::OptedOut; }
    void SetStoreType(AttributionStoreType store) override { _store = store; }
    // Records the call; the "connected" line follows on a later frame.
    void Connect() override;

    TrackingChoice Tracking() const { return _tracking; }
    AttributionStoreType Store() const { return _store; }
    int Connects() const { return _connects; }

private:
    InstallAttributionSettings _settings;
    TrackingChoice _tracking = TrackingChoice::Undecided;
    AttributionStoreType _store = AttributionStoreType::Unknown;
    int _connects = 0;
};

class LocalInstallAttribution final : public IInstallAttribution {
public:
    explicit LocalInstallAttribution(InstallAttributionSettings settings = {}) : _settings(settings) {}
    IAttributionInstance& GetInstance(const std::string& key) override;
    std::size_t InstanceCount() const { return _instances.size(); }

private:
    InstallAttributionSettings _settings;
    std::map<std::string, std::unique_ptr<LocalAttributionInstance>> _instances;
};

// The game's attribution SDK. Starts as a LocalInstallAttribution with default settings.
class InstallAttribution {
public:
    static IInstallAttribution& Instance();
    // Null puts a default LocalInstallAttribution back.
    static void SetInstance(std::unique_ptr<IInstallAttribution> instance);
    static void Reset() { SetInstance(nullptr); }
};

} // namespace engine
