/*
 * Binds the boss kind's members to the field names they are declared under and registers the type
 * as an asset, so a kind is described by data rather than code.
 */
#include "game/characters/BossData.h"

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "game/characters/BossBehaviour.h"
#include "game/characters/BossStateMachineData.h"

namespace game {

template <class F> void BossData::DeclareFields(F& f) {
    f.Field("StateMachineData", &BossData::StateMachineData)
        .Field("HealthSettings", &BossData::HealthSettings)
        .Field("BossTemplate", &BossData::BossTemplate)
        .Field("BossModel", &BossData::BossModel)
        .Field("BossScale", &BossData::BossScale);
}

ENGINE_REGISTER_ASSET(BossData);

} // namespace game
