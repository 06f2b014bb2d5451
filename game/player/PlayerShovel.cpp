/*
 * Turns a tap on an unripe plant into a timed dig. Tick looks for the tap and starts the dig. The
 * callback given to the animation switch, not Tick, finishes it in RemovePlant. The digging flag
 * spans the two, so further taps do nothing until the callback has run. The plant can be harvested
 * or removed during that wait, so its events are watched from start to end.
 */
#include "game/player/PlayerShovel.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/frame/TweenTool.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerSeeder.h"
#include "game/player/PlayerShovelUI.h"
#include "game/player/WayfarerInputs.h"

namespace game {

using engine::Vector3;

PlayerShovel::PlayerShovel(const PlayerShovelSettings& settings, engine::AudioSource* source,
                           PlayerShovel_UI& shovelUI, PlayerInventory& inventory,
                           const WayfarerInputs& inputs)
    : _settings(&settings), _playerShovelUI(&shovelUI), _source(source), _playerInventory(&inventory),
      _inputs(&inputs) {
    if (settings.ShovelAnimator)
        _shovelAnimator = engine::Instantiate<engine::Animator>(*settings.ShovelAnimator);
    if (engine::Animator* shovel = _shovelAnimator.Get()) {
        _shovelTransform = &shovel->transform();
        // Zero scale hides the model between digs; a dig grows it to one and RemovePlant shrinks
        // it again.
        _shovelTransform->SetLocalScale(Vector3::zero());
    }
    _shovelAnimationsController = std::make_unique<AnimationsController>(_shovelAnimator.Get());
    if (source) {
        source->playOnAwake = false;
        source->volume = settings.AudioSourceVolume;
    }
    _mainCamera = engine::Camera::main();
}

bool PlayerShovel::IsActive() const {
    return _playerShovelUI->Selected;
}

void PlayerShovel::Tick() {
    CastRay();
}

void PlayerShovel::CastRay() {
    // One dig at a time: the watched plant and its gone flag have room for a single dig, and a
    // second would overwrite them.
    if (!_inputs->WorldTouchBegan() || !IsActive() || _digging) return;
    engine::RaycastHit hit;
    if (!_inputs->RaycastWorldTouch(_mainCamera.Get(), _settings->RayCastLength, _settings->RayCastMask.mask,
                                    hit))
        return;
    PlantSeedBase* plant = hit.collider->GetComponent<PlantSeedBase>();
    if (!plant) return;
    if (plant->IsReadyToHarvest()) {
        _playerShovelUI->UnSelect();
        // The seeder stays null until ProvidePlayerSeeder is called; before that, a tap on a ripe
        // plant just turns the toggle off.
        if (_playerSeeder) _playerSeeder->CollectPlant(*plant);
    } else if (!plant->IsHarvested()) {
        Dig(plant);
    }
    // A plant in its harvest shrink is left alone, and the toggle stays on.
}

void PlayerShovel::Dig(PlantSeedBase* plantSeedBase) {
    _digging = true;
    AnimateDigging(plantSeedBase);
}

void PlayerShovel::AnimateDigging(PlantSeedBase* plantSeedBase) {
    _digPlant = plantSeedBase;
    // Lowered before the handlers connect, or a plant lost in the previous dig would cancel this
    // one.
    _digPlantGone = false;
    auto gone = [this](PlantSeedBase*) { _digPlantGone = true; };
    _digPlantEvents += plantSeedBase->OnPlantHarvested.Connect(_life, gone);
    _digPlantEvents += plantSeedBase->OnPlantPicked.Connect(_life, gone);
    _digPlantEvents += plantSeedBase->OnPlantRemoved.Connect(_life, gone);

    // The flight starts where the last dig ended, since RemovePlant shrinks the shovel without
    // moving it back.
    if (engine::Transform* shovel = _shovelTransform.Get()) {
        // The shovel has no parent: its local position is its world position.
        TweenTool::MoveTool(shovel->localPosition(),
                            plantSeedBase->transform().position() + _settings->Offset,
                            _settings->DigTweenData, shovel, nullptr);
        TweenTool::ScaleTool(Vector3::zero(), Vector3::one(), _settings->DigTweenData, shovel, nullptr);
    }
    // The time in DigStateData, not the length of the tweens, decides when the plant goes.
    _shovelAnimationsController->SwitchAnimatorStateWithDelay(_settings->DigStateData, true,
                                                              [this] { RemovePlant(); });
}

void PlayerShovel::RemovePlant() {
    _digging = false;
    _playerShovelUI->UnSelect();
    PlantSeedBase* plant = _digPlant.Get();
    // Harvested (or in its harvest shrink), dug up, killed or gone meanwhile: it is no longer the plant
    // this dig began on, so no seed comes back and nothing is removed.
    const bool stillThere = plant && !_digPlantGone && !plant->IsHarvested();
    // Clears the plant reference, so the plant and its state are read above first.
    StopWatchingPlant();
    const PlantSeedData* seed =
        stillThere && plant->GetPlantData() ? plant->GetPlantData()->SeedData : nullptr;
    // Tested before anything is taken: with a full bag the plant stays, yet the toggle is already
    // off and the shovel still shrinks. A plant without seed data skips this test and is dug up
    // with nothing given back.
    if (seed && !_playerInventory->CanTakeSeed(seed)) {
        engine::Debug::LogError("Shovel: the bag holds " + std::to_string(PlayerInventory::kMaxSeedAmount) +
                                " of " + seed->SeedName + " already; the plant stays in its row");
    } else if (stillThere) {
        if (engine::AudioSource* source = _source.Get()) source->PlayOneShot(_settings->DigClip);
        if (seed) _playerInventory->AddItem(seed);
        plant->RemovePlant();
    }
    if (engine::Transform* shovel = _shovelTransform.Get())
        TweenTool::ScaleTool(Vector3::one(), Vector3::zero(), _settings->DigTweenData, shovel, nullptr);
}

void PlayerShovel::StopWatchingPlant() {
    // The handlers are tied to the shovel's life, which outlasts a dig; left connected, an old
    // plant's events would mark the next dig's plant as gone.
    _digPlantEvents.Clear();
    _digPlant = nullptr;
}

} // namespace game
