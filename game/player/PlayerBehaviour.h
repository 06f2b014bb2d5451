#pragma once
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/economy/PlayerMoney.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/IUpdatable.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerInventoryUI.h"
#include "game/player/PlayerPlantGrower.h"
#include "game/player/PlayerPlantsInfoProvider.h"
#include "game/player/PlayerSeeder.h"
#include "game/player/PlayerShovel.h"
#include "game/player/PlayerShovelUI.h"
#include "game/player/ThirdPersonController.h"
#include "game/player/WayfarerInputs.h"

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

class GardenUIController;
class PlayerData;
class PlayerUIController;
class SkinData;

// The player's avatar: builds every part of the player in a fixed order, ticks them in a fixed order,
// puts the avatar back at its start when it falls out of the world, and swaps its visible model.
class PlayerBehaviour : public IUpdatable {
public:
    PlayerBehaviour(const PlayerData& data, PlayerUIController* playerUIController,
                    engine::CharacterController* characterController, engine::Animator* modelAnimator,
                    engine::Transform* playerTransform, engine::Transform* cameraTarget,
                    GardenUIController* gardenUIController);
    ~PlayerBehaviour() override;

    void Tick() override;
    void FixedTick() override;
    void LateTick() override;

    // The new model was instantiated without a parent; it replaces the current one after the delay.
    void ChangeModel(engine::Animator* newModel, const SkinData* currentSkinData);
    void EnableInputs();
    void DisableInputs();

    PlayerUIController* GetPlayerUIController() const { return _playerUIController.Get(); }
    engine::Transform* PlayerTransform() const { return _playerTransform.Get(); }
    engine::Animator* ModelAnimator() const { return _modelAnimator.Get(); }
    WayfarerInputs& Inputs() const { return *_inputs; }
    ThirdPersonController& Controller() const { return *_controller; }
    AnimationsController& AnimatorController() const { return *_animatorController; }
    engine::Vector3 StartPosition() const { return _startPosition; }
    PlayerMoney* GetPlayerMoney() const { return _playerMoney.get(); }
    PlayerInventory* GetPlayerInventory() const { return _playerInventory.get(); }
    // The bag's save adapter.
    PlayerDataSaveLoad* PlayerSavings() const { return _playerSavings.get(); }
    // None without a HUD.
    PlayerInventory_UI* PlayerInventoryUI() const { return _playerInventoryUI.get(); }
    PlayerPlantsInfoProvider& PlantsInfoProvider() const { return *_plantsInfoProvider; }
    PlayerSeeder& GetPlayerSeeder() const { return *_playerSeeder; }
    PlayerShovel& GetPlayerShovel() const { return *_playerShovel; }
    PlayerShovel_UI& GetPlayerShovelUI() const { return *_playerShovelUI; }
    PlayerPlantGrower& GetPlayerPlantGrower() const { return *_playerPlantGrower; }
    PlayerAttack& GetPlayerAttack() const { return *_playerAttack; }

    // The skin worn; none until the first model change, set when each one starts.
    const SkinData* CurrentSkinData = nullptr;

private:
    // One audio source on the avatar for each part that plays sounds.
    engine::AudioSource* CreateAndGetAudioSource();
    void CheckForUnderground();
    // The stored balance after a finished first play, else the start amount; a small one is topped up.
    void GiveOpeningBalance();

    std::unique_ptr<ThirdPersonController> _controller;
    std::unique_ptr<WayfarerInputs> _inputs;
    engine::Ref<engine::Animator> _modelAnimator;
    std::unique_ptr<AnimationsController> _animatorController;
    engine::Ref<PlayerUIController> _playerUIController;
    std::unique_ptr<PlayerSeeder> _playerSeeder;
    std::unique_ptr<PlayerInventory> _playerInventory;
    std::unique_ptr<PlayerInventory_UI> _playerInventoryUI;
    GardenUIController* _gardenUIController;
    std::unique_ptr<PlayerMoney> _playerMoney;
    std::unique_ptr<PlayerMoney_UI> _playerMoneyUI;
    std::unique_ptr<PlayerShovel> _playerShovel;
    std::unique_ptr<PlayerShovel_UI> _playerShovelUI;
    std::unique_ptr<PlayerPlantsInfoProvider> _plantsInfoProvider;
    std::unique_ptr<PlayerPlantGrower> _playerPlantGrower;
    std::unique_ptr<PlayerAttack> _playerAttack;
    std::unique_ptr<PlayerDataSaveLoad> _playerSavings;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::ParticleSystem> _changeModelEffect;
    engine::Ref<engine::Transform> _playerTransform;
    engine::Ref<engine::Transform> _cameraTarget;
    engine::Vector3 _startPosition;
    const PlayerData* _playerData;
    engine::Lifetime _life;
};

} // namespace game
