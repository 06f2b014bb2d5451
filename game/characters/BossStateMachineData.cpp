/*
 * Registers the boss's state records with the content system as an asset type.
 */
#include "game/characters/BossStateMachineData.h"

#include "engine/content/Content.h"

namespace game {

ENGINE_REGISTER_ASSET(BossStateMachineData);

} // namespace game
