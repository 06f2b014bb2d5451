/*
 * Keeps one process-wide ads service, created on first use; replacing it destroys the old one, so
 * references from Instance must not be held across SetInstance.
 */
#include "engine/services/AdsMediation.h"

#include "engine/services/LocalAdsMediation.h"

namespace engine {
namespace {

std::unique_ptr<IAdsMediation>& Slot() {
    static std::unique_ptr<IAdsMediation> instance;
    return instance;
}

} // namespace

IAdsMediation& AdsMediation::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<LocalAdsMediation>();
    return *s;
}

void AdsMediation::SetInstance(std::unique_ptr<IAdsMediation> instance) { Slot() = std::move(instance); }

} // namespace engine
