/*
 * Holds the one remote-configuration service behind RemoteConfigService and translates its status
 * enums to and from text. The service is created on first use, or again after a null was
 * installed.
 */
#include "engine/services/RemoteConfigService.h"

#include "engine/services/LocalRemoteConfigService.h"

namespace engine {
namespace {

std::unique_ptr<IRemoteConfigService>& Slot() {
    static std::unique_ptr<IRemoteConfigService> instance;
    return instance;
}

// Both directions of the name conversion read this table, so a status added here can be written
// and parsed alike.
constexpr struct {
    DependencyStatus status;
    const char* name;
} kDependencyNames[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
};

} // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (auto& n : kDependencyNames)
        if (n.status == status) return n.name;
    return "UnavailableOther";
}

// The match is exact and case-sensitive; outStatus is written only on success, so a caller's
// default survives an unknown name.
bool ParseDependencyStatus(const std::string& name, DependencyStatus& outStatus) {
    for (auto& n : kDependencyNames)
        if (name == n.name) {
            outStatus = n.status;
            return true;
        }
    return false;
}

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: break;
    }
    return "Pending";
}

IRemoteConfigService& RemoteConfigService::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<LocalRemoteConfigService>();
    return *s;
}

// Destroys the previous service, so references obtained earlier from Instance() must not be used
// afterwards.
void RemoteConfigService::SetInstance(std::unique_ptr<IRemoteConfigService> instance) { Slot() = std::move(instance); }

} // namespace engine
