/*
 * Declares how a defender kind is read from content, with its defaults and lower bounds, and
 * registers the type as an asset.
 */
#include "game/characters/DefenderData.h"

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "game/characters/DefenderBehaviour.h"
#include "game/characters/StateMachineData.h"

namespace game {

template <class F> void DefenderData::DeclareFields(F& f) {
    // Each AtLeast(0) bounds the field just before it, so 0 is accepted for both price and limit.
    // Only the icon may be left out; it then stays null. The limit's 5 repeats the member's
    // initial value, so change both together.
    f.Field("StateMachineData", &DefenderData::StateMachineData)
        .Field("HealthSettings", &DefenderData::HealthSettings)
        .Field("DefenderTemplate", &DefenderData::DefenderTemplate)
        .Field("DefenderModel", &DefenderData::DefenderModel)
        .Field("DefenderName", &DefenderData::DefenderName)
        .Optional("DefenderSkinSprite", &DefenderData::DefenderSkinSprite)
        .Field("DefenderCost", &DefenderData::DefenderCost)
        .AtLeast(0)
        .Field("MaxDefenderCount", &DefenderData::MaxDefenderCount, 5)
        .AtLeast(0);
}

ENGINE_REGISTER_ASSET(DefenderData);

} // namespace game
