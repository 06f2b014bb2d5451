/*
 * Registers StateMachineData as an asset type with the content system.
 */
#include "game/characters/StateMachineData.h"

#include "engine/content/Content.h"

namespace game {

ENGINE_REGISTER_ASSET(StateMachineData);

} // namespace game
