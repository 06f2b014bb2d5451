#pragma once
#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"
#include "game/economy/PlayerMoney.h"
#include "game/frame/TweenData.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerPlantGrower.h"
#include "game/player/PlayerPlantsInfoProvider.h"
#include "game/player/PlayerSeeder.h"
#include "game/player/PlayerShovel.h"
#include "game/player/ThirdPersonController.h"
#include "game/player/WayfarerInputs.h"

namespace engine {
class Animator;
class FollowCamera;
class ParticleSystem;
} // namespace engine

namespace game {

class PlayerUIController;

// The player's authored settings: its templates and the settings record of each of its parts.
class PlayerData : public engine::Asset {
public:
    // The avatar object with its character controller, placed at the player spawn point.
    engine::TemplateRef<> PlayerObjectTemplate;
    // The default visible model, under the avatar.
    engine::TemplateRef<engine::Animator> PlayerModelTemplate;
    game::PlayerMovementSettings PlayerMovementSettings;
    game::InputsSettings InputsSettings;
    engine::TemplateRef<PlayerUIController> PlayerUIControllerTemplate;
    // The follow-camera rig, made to follow the camera target.
    engine::TemplateRef<engine::FollowCamera> PlayerCameraTemplate;
    // Under the avatar; the movement controller turns it.
    engine::TemplateRef<> CameraTargetTemplate;
    game::PlayerSeederSettings PlayerSeederSettings;
    // The watering can.
    PlantGrowerSettings PlayerPlantGrowerSettings;
    game::PlayerMoneySettings PlayerMoneySettings;
    // The money text's count and pulse.
    TweenData PlayerMoneyTweenData;
    PlayerShovelSettings ShovelSettings;
    // The plant info panel; the player hands it the HUD's panel when it is built.
    PlantsInfoProviderSettings PlantInfoSettings;
    // The Hit button's swing: its animation, sound, ray and damage.
    game::PlayerAttackSettings PlayerAttackSettings;
    // At or below this local height the avatar is put back at its start.
    float MinimalYPosition = -10;
    // Played on the avatar at every model change.
    engine::TemplateRef<engine::ParticleSystem> ChangeSkinEffect;
    // Seconds between the start of a model change and the swap.
    float ChangeModelDelay = 0;

    template <class F>

    static void DeclareFields(F& f);
};

} // namespace game
