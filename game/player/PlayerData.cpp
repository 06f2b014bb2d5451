/*
 * Ties the names of the player's settings to the members of PlayerData and registers the asset
 * type with the engine. DeclareFields hands its visitor one name and one member pointer per
 * setting; the registration follows it because the template's body is defined only here.
 */
#include "game/player/PlayerData.h"

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ParticleSystem.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/PlayerUIController.h"

namespace game {

template <class F>

void PlayerData::DeclareFields(F& f) {
    // Each key is a string of its own, so renaming a member does not rename its key. Declaring a
    // new setting in the class is not enough: it also needs an entry in this chain.
    f.Field("PlayerObjectTemplate", &PlayerData::PlayerObjectTemplate)
        .Field("PlayerModelTemplate", &PlayerData::PlayerModelTemplate)
        .Field("PlayerMovementSettings", &PlayerData::PlayerMovementSettings)
        .Field("InputsSettings", &PlayerData::InputsSettings)
        .Field("PlayerUIControllerTemplate", &PlayerData::PlayerUIControllerTemplate)
        .Field("PlayerCameraTemplate", &PlayerData::PlayerCameraTemplate)
        .Field("CameraTargetTemplate", &PlayerData::CameraTargetTemplate)
        .Field("PlayerSeederSettings", &PlayerData::PlayerSeederSettings)
        .Field("PlayerPlantGrowerSettings", &PlayerData::PlayerPlantGrowerSettings)
        .Field("PlayerMoneySettings", &PlayerData::PlayerMoneySettings)
        .Field("PlayerMoneyTweenData", &PlayerData::PlayerMoneyTweenData)
        .Field("ShovelSettings", &PlayerData::ShovelSettings)
        .Field("PlantInfoSettings", &PlayerData::PlantInfoSettings)
        .Field("PlayerAttackSettings", &PlayerData::PlayerAttackSettings)
        .Field("MinimalYPosition", &PlayerData::MinimalYPosition)
        .Field("ChangeSkinEffect", &PlayerData::ChangeSkinEffect)
        .Field("ChangeModelDelay", &PlayerData::ChangeModelDelay);
}

ENGINE_REGISTER_ASSET(PlayerData);

} // namespace game
