/*
 * Passes the key from ServiceKeys to the analytics service's activation call.
 */
#include "game/services/AnalyticsInit.h"

#include "engine/services/Analytics.h"
#include "game/services/ServiceKeys.h"

namespace game {

void AnalyticsInit::Activate() { engine::Analytics::Activate(ServiceKeys::Analytics()); }

} // namespace game
