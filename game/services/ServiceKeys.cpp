/*
 * Returns the build's macros directly, so a build lacking one fails to compile.
 */
#include "game/services/ServiceKeys.h"

namespace game {

const char* ServiceKeys::AdsSdk() { return GARDEN_ADS_SDK_KEY; }
const char* ServiceKeys::Attribution() { return GARDEN_ATTRIBUTION_KEY; }
const char* ServiceKeys::Analytics() { return GARDEN_ANALYTICS_KEY; }

} // namespace game
