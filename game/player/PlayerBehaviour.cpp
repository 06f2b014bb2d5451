/*
 * Builds the parts of one player (inputs, movement, inventory, money, tools, attack) and drives
 * them from Tick, FixedTick and LateTick. The constructor creates them in order of need, since
 * later parts take pointers or references to earlier ones, then gives the opening balance and
 * records the start position. The inputs, the inventory and the animations controller are shared
 * between parts. Tick also puts a fallen avatar back at its start. ChangeModel swaps the avatar's
 * model after a delay, and the shared animations controller is switched to the new animator with
 * it.
 */
#include "game/player/PlayerBehaviour.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Scheduler.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerUIController.h"

namespace game {

PlayerBehaviour::PlayerBehaviour(const PlayerData& data, PlayerUIController* playerUIController,
                                 engine::CharacterController* characterController,
                                 engine::Animator* modelAnimator, engine::Transform* playerTransform,
                                 engine::Transform* cameraTarget, GardenUIController* gardenUIController)
    : _modelAnimator(modelAnimator), _playerUIController(playerUIController),
      _gardenUIController(gardenUIController), _characterController(characterController),
      _playerTransform(playerTransform), _cameraTarget(cameraTarget), _playerData(&data) {
    // Instantiated once under the player and replayed at each model change; without a template the
    // reference stays empty and ChangeModel skips it.
    if (data.ChangeSkinEffect)
        _changeModelEffect =
            engine::Instantiate<engine::ParticleSystem>(*data.ChangeSkinEffect, playerTransform);
    _animatorController = std::make_unique<AnimationsController>(modelAnimator);
    _inputs =
        std::make_unique<WayfarerInputs>(data.InputsSettings, playerUIController,
                                         playerUIController ? playerUIController->SensSlider() : nullptr);
    _controller = std::make_unique<ThirdPersonController>(data.PlayerMovementSettings, characterController,
                                                          _inputs.get(), _animatorController.get(),
                                                          playerTransform, cameraTarget);
    _playerInventory = std::make_unique<PlayerInventory>();
    _playerSavings = std::make_unique<PlayerDataSaveLoad>(*_playerInventory);
    // Built before the restore below, so it is there for the restore's events. With no UI
    // controller it stays null, and the seeder is handed that null.
    if (playerUIController)
        _playerInventoryUI = std::make_unique<PlayerInventory_UI>(
            playerUIController->InventoryUISettings(), playerUIController->InventoryButton(),
            playerUIController->CloseInventoryButton(), *_playerInventory, CreateAndGetAudioSource());
    // Restores the saved inventory; its cells come from the restore's events.
    _playerInventory->Initialize(_playerSavings.get());
    _playerMoney =
        std::make_unique<PlayerMoney>(data.PlayerMoneySettings, CreateAndGetAudioSource(), playerTransform);
    _playerMoneyUI = std::make_unique<PlayerMoney_UI>(
        *_playerMoney, playerUIController ? playerUIController->MoneyText() : nullptr,
        data.PlayerMoneyTweenData);
    // The tools tap the world through the look pad's finger (the inputs' world touch).
    static const PlayerShovelUISettings noShovelUI;
    // With no UI controller the default settings stand in. They are static, so a reference to them
    // stays valid after the constructor returns.
    _playerShovelUI = std::make_unique<PlayerShovel_UI>(
        playerUIController ? playerUIController->PlayerShovelUISettings() : noShovelUI);
    _playerShovel = std::make_unique<PlayerShovel>(data.ShovelSettings, CreateAndGetAudioSource(),
                                                   *_playerShovelUI, *_playerInventory, *_inputs);
    _playerSeeder = std::make_unique<PlayerSeeder>(
        data.PlayerSeederSettings, *_playerInventory, _playerInventoryUI.get(), playerUIController,
        CreateAndGetAudioSource(), *_playerShovel, playerTransform, *_inputs);
    // The seeder and the shovel need each other: the shovel is built first, and learns of the
    // seeder only here.
    _playerShovel->ProvidePlayerSeeder(_playerSeeder.get());
    // The texts and the slider are put into the settings before the info provider is built from
    // them.
    if (playerUIController)
        data.PlantInfoSettings.ProvideUI(
            playerUIController->PlantNameText(), playerUIController->PlantProgressText(),
            playerUIController->PlantProgressSliderImage(), playerUIController->InfoScreen());
    _plantsInfoProvider = std::make_unique<PlayerPlantsInfoProvider>(data.PlantInfoSettings);
    _playerPlantGrower =
        std::make_unique<PlayerPlantGrower>(data.PlayerPlantGrowerSettings, CreateAndGetAudioSource(),
                                            _playerShovel.get(), *_plantsInfoProvider, *_inputs);
    // A null button or camera is accepted: the attack then has no click to answer, and it looks
    // for the main camera again on its own ticks.
    _playerAttack = std::make_unique<PlayerAttack>(
        data.PlayerAttackSettings, playerUIController ? playerUIController->AttackButton() : nullptr,
        engine::Camera::main(), *_animatorController, CreateAndGetAudioSource());
    // Needs _playerMoney, and runs after the money UI is built so that the UI exists when the
    // balance is added.
    GiveOpeningBalance();
    if (playerTransform) _startPosition = playerTransform->localPosition();
}

void PlayerBehaviour::GiveOpeningBalance() {
    using engine::Preferences;
    const int start = _playerData->PlayerMoneySettings.StartMoneyAmount;
    int amount = start;
    // A stored balance counts only when both keys exist; if either is missing, the player begins
    // with the start amount.
    if (Preferences::HasKey("Tutorial") && Preferences::HasKey(PlayerMoney::MoneyKey)) {
        amount = Preferences::GetInt(PlayerMoney::MoneyKey);
        if (amount < 0) {
            engine::Debug::LogError("Money: the stored balance " + std::to_string(amount) +
                                    " is below 0; it reads as 0");
            // The 0 then falls under the top-up below, so such a player still gets the start
            // amount.
            amount = 0;
        }
    }
    _playerMoney->AddMoney(amount);
    // A balance of 15 or less is topped up by the start amount: with a start of 50, a stored 12
    // becomes 62, while 16 stays 16.
    if (_playerMoney->GetCurrentMoneyAmount() <= 15) _playerMoney->AddMoney(start);
}

PlayerBehaviour::~PlayerBehaviour() = default;

void PlayerBehaviour::Tick() {
    // Developer keys: when both are released in one frame, only E counts.
    if (engine::Input::GetKeyUp("E"))
        EnableInputs();
    else if (engine::Input::GetKeyUp("R"))
        DisableInputs();
    _playerAttack->Tick();
    _plantsInfoProvider->Tick();
    // Ticked before the controller, seeder, grower and shovel, which were given these inputs and
    // so work with this frame's state. The attack above takes no inputs; its button's click drives
    // it.
    _inputs->Tick();
    _controller->Tick();
    _playerSeeder->Tick();
    _playerPlantGrower->Tick();
    _playerShovel->Tick();
    // Comes after the controller's tick, so the position checked is the one this frame's movement
    // left.
    CheckForUnderground();
}

void PlayerBehaviour::FixedTick() {
    _controller->FixedTick();
}

void PlayerBehaviour::LateTick() {
    _controller->LateTick();
}

void PlayerBehaviour::CheckForUnderground() {
    engine::Transform* player = _playerTransform.Get();
    // The limit itself counts as fallen: with a minimum of -10, a height of -9.9 is left alone and
    // -10 is put back. The height and the start position are both local, so they compare within
    // the same parent.
    if (!player || player->localPosition().y > _playerData->MinimalYPosition) return;
    player->SetLocalPosition(_startPosition);
    // A fall kept up after the put-back would carry the avatar through the ground on the next step.
    _controller->StopFalling();
}

void PlayerBehaviour::EnableInputs() {
    _inputs->Enable();
    _controller->Enable();
}

// Switches off only the inputs and the movement controller; Tick goes on calling the attack and
// the tools.
void PlayerBehaviour::DisableInputs() {
    _inputs->Disable();
    _controller->Disable();
}

// Each call adds a new source to the player's object, so one part's volume or loop setting does
// not change another's. It reads _playerTransform, which must be set before the constructor's body
// calls this. Without a player the result is null.
engine::AudioSource* PlayerBehaviour::CreateAndGetAudioSource() {
    engine::Transform* player = _playerTransform.Get();
    return player ? player->gameObject().AddComponent<engine::AudioSource>() : nullptr;
}

void PlayerBehaviour::ChangeModel(engine::Animator* newModel, const SkinData* currentSkinData) {
    // Changes at once, while the model follows after the delay, so for that time the skin data is
    // ahead of the avatar shown.
    CurrentSkinData = currentSkinData;
    if (engine::ParticleSystem* effect = _changeModelEffect.Get()) effect->Play();
    // Every change started completes; overlapping ones swap in turn, so the last one's model stays.
    engine::Scheduler::Current().Wait(_playerData->ChangeModelDelay, _life.Watch(),
                                      [this, model = engine::Ref<engine::Animator>(newModel)] {
                                          // Both are looked up again because either may have been
                                          // destroyed during the delay; the old model then stays
                                          // in place. The life watch given to the wait keeps this
                                          // callback from using a player behaviour that has ended.
                                          engine::Animator* next = model.Get();
                                          engine::Transform* player = _playerTransform.Get();
                                          if (!next || !player) return;
                                          // Parented first: the position and rotation below are
                                          // local, and set earlier they would refer to the old
                                          // parent.
                                          next->transform().SetParent(player, true);
                                          next->transform().SetLocalPosition(engine::Vector3::zero());
                                          next->transform().SetLocalRotation(engine::Quaternion::identity());
                                          // The controller moves to the new animator before the
                                          // old one is destroyed, so it is not left driving a
                                          // destroyed model.
                                          _animatorController->ChangeModel(next);
                                          // Choosing the model already worn gives current == next,
                                          // and destroying it would remove the avatar just set up.
                                          if (engine::Animator* current = _modelAnimator.Get();
                                              current && current != next)
                                              engine::Destroy(&current->gameObject());
                                          // Kept for the next change, which destroys this model in
                                          // its turn.
                                          _modelAnimator = next;
                                      });
}

} // namespace game
