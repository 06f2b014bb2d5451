/*
 * Keeps the process-wide attribution service, made on first use, and its local version, which
 * holds one instance per key and logs connections through the main-thread dispatcher.
 */
#include "engine/services/InstallAttribution.h"

#include "engine/core/Debug.h"
#include "engine/services/MainThreadDispatcher.h"

namespace engine {
namespace {

std::unique_ptr<IInstallAttribution>& Slot() {
    static std::unique_ptr<IInstallAttribution> instance;
    return instance;
}

} // namespace

void LocalAttributionInstance::Connect() {
    ++_connects;
    bool tracking = _tracking == TrackingChoice::OptedIn;
    // Captures the choice by value: a later OptIn or OptOut does not alter this line, and the task
    // does not need the instance.
    MainThreadDispatcher::Post([tracking] {
        Debug::Log(tracking ? "Install attribution connected (tracking allowed)"
                            : "Install attribution connected (no tracking)");
    });
}

IAttributionInstance& LocalInstallAttribution::GetInstance(const std::string& key) {
    if (key.empty()) Debug::LogError("Install attribution: instance asked for without a key");
    // Inserts an empty slot for a new key; an empty key is logged but still gets an instance.
    auto& slot = _instances[key];
    if (!slot) slot = std::make_unique<LocalAttributionInstance>(_settings);
    return *slot;
}

IInstallAttribution& InstallAttribution::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<LocalInstallAttribution>();
    return *s;
}

void InstallAttribution::SetInstance(std::unique_ptr<IInstallAttribution> instance) { Slot() = std::move(instance); }

} // namespace engine
