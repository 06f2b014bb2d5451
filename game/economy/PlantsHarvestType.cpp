/*
 * Registers the fieldless asset type with the content system.
 */
#include "game/economy/PlantsHarvestType.h"

#include "engine/content/Content.h"

namespace game {

ENGINE_REGISTER_ASSET(PlantsHarvestType);

} // namespace game
