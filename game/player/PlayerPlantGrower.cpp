/*
 * Runs watering as a state advanced once per frame: Tick lets CastRay pick a plant on a new touch,
 * counts how long the touch is held and, once the delay is reached, feeds the plant and brings out
 * the can. _currentPlantSeedBase holds the picked plant and _watering tells whether the can is
 * out. A lifted finger, a missed ray, a harvest, a removal and finished growth end in ForbidPlant,
 * which resets both. Tick has to run every frame, because hold time, growth and release are
 * handled there.
 */
#include "game/player/PlayerPlantGrower.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/frame/TweenTool.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/PlayerPlantsInfoProvider.h"
#include "game/player/PlayerShovel.h"
#include "game/player/WayfarerInputs.h"

namespace game {

using engine::Vector3;

// Keeps pointers to the settings, shovel, info provider and inputs, so these must outlive the
// grower. The audio source, the shovel and the can template may be missing.
PlayerPlantGrower::PlayerPlantGrower(const PlantGrowerSettings& settings, engine::AudioSource* source,
                                     const PlayerShovel* playerShovel,
                                     PlayerPlantsInfoProvider& plantsInfoProvider,
                                     const WayfarerInputs& inputs)
    : _settings(&settings), _playerShovel(playerShovel), _plantsInfoProvider(&plantsInfoProvider),
      _inputs(&inputs), _source(source) {
    if (source) {
        source->clip = settings.WateringClip;
        source->playOnAwake = false;
        // Play is called once per watering, so the clip must loop to last until HideWaterCan stops
        // it.
        source->loop = true;
        source->volume = settings.AudioSourceVolume;
    }
    _mainCamera = engine::Camera::main();
    if (settings.WaterCanAnimatorTemplate) {
        _waterCanAnimator = engine::Instantiate<engine::Animator>(*settings.WaterCanAnimatorTemplate);
        if (_waterCanAnimator) _waterCanTransform = &_waterCanAnimator->transform();
    }
    // Scale zero keeps the can out of sight until the show tween grows it from zero to one.
    if (engine::Transform* can = _waterCanTransform.Get()) can->SetLocalScale(Vector3::zero());
    HideWaterCan();
}

PlayerPlantGrower::~PlayerPlantGrower() {
    // The plant outlives the player only while the scene is torn down; it keeps no handler of ours.
    _life.End();
}

// With a delay of 0.5 s and frames of 0.2 s the counter goes 0.2, 0.4, 0.6: the third frame waters
// and sets it back to 0.5, so later frames pass the check without the counter growing.
void PlayerPlantGrower::Tick() {
    CastRay();
    PlantSeedBase* plant = _currentPlantSeedBase.Get();
    if (!_inputs->WorldTouchHeld() || !plant || plant->IsHarvested()) {
        _waterCanShowDelayCounter = 0;
        ForbidPlant();
        return;
    }
    _waterCanShowDelayCounter += engine::Time::deltaTime();
    // The hold time is added before this check, so it keeps counting while the shovel is out.
    if (_playerShovel && _playerShovel->IsActive()) return;
    if (_waterCanShowDelayCounter < _settings->WaterCanShowDelay) return;

    // Connects once per watering rather than once per frame; ForbidPlant releases it, so the next
    // plant gets its own connection.
    if (!_growFinished.Connected())
        _growFinished = plant->OnPlantGrowFinished.Connect(
            _life, [this](PlantSeedBase* finished) { OnPlantGrowFinished(finished); });
    if (engine::Animator* can = _waterCanAnimator.Get())
        can->SetBool(_settings->WateringStateData.StateName, true);
    plant->OnPlayerGrow(_settings->GrowMultiplierBonus);
    _waterCanShowDelayCounter = _settings->WaterCanShowDelay;
    ShowWaterCan();
}

// Acts only in the frame a touch begins, so sliding a held finger onto another plant doesn't
// change the pick.
void PlayerPlantGrower::CastRay() {
    if (!_inputs->WorldTouchBegan()) return;
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    engine::RaycastHit hit;
    if (!_inputs->RaycastWorldTouch(_mainCamera.Get(), _settings->RayCastLength, _settings->RayCastMask.mask,
                                    hit)) {
        ForbidPlant();
        return;
    }
    PlantSeedBase* plant = hit.collider ? hit.collider->GetComponent<PlantSeedBase>() : nullptr;
    if (plant && !plant->IsReadyToHarvest()) Pick(plant);
}

void PlayerPlantGrower::Pick(PlantSeedBase* plant) {
    // A new touch starts a new hold, and the plant picked before is let go first.
    ForbidPlant();
    _waterCanShowDelayCounter = 0;
    _currentPlantSeedBase = plant;
    // Ignores an event from a plant that is no longer the picked one.
    auto letGo = [this](PlantSeedBase* left) {
        if (_currentPlantSeedBase.Is(left)) ForbidPlant();
    };
    _pickedPlantEvents += plant->OnPlantRemoved.Connect(_life, letGo);
    _pickedPlantEvents += plant->OnPlantHarvested.Connect(_life, letGo);
}

// Tick calls this every watering frame; _watering lets only the first call start the sound and
// tweens. Without a can model it does nothing, while Tick still speeds up the growth.
void PlayerPlantGrower::ShowWaterCan() {
    engine::Transform* can = _waterCanTransform.Get();
    PlantSeedBase* plant = _currentPlantSeedBase.Get();
    if (!can || !plant || _watering) return;
    _plantsInfoProvider->ProvidePlantInfo(plant);
    if (engine::AudioSource* source = _source.Get()) source->Play();
    _watering = true;
    // The can has no parent: its local position is its world position.
    TweenTool::MoveTool(
        can->localPosition(), plant->transform().position() + _settings->WaterCanOffset,
        _settings->WaterCanTweenData, can, [this] { ShowWaterCan(); }, _life.Watch());
    TweenTool::ScaleTool(Vector3::zero(), Vector3::one(), _settings->WaterCanTweenData, can, nullptr,
                         _life.Watch());
}

void PlayerPlantGrower::HideWaterCan() {
    engine::Transform* can = _waterCanTransform.Get();
    // A shown can goes even when its plant is gone, so a later watering can show it again.
    if (!can || !_watering) return;
    _plantsInfoProvider->HidePlantInfo();
    if (engine::AudioSource* source = _source.Get()) source->Stop();
    _watering = false;
    TweenTool::ScaleTool(Vector3::one(), Vector3::zero(), _settings->WaterCanTweenData, can, nullptr,
                         _life.Watch());
}

// Also runs on idle frames, where _watering is false and no plant is set, and from inside the
// picked plant's own events. The plant's speed is restored before the reference to it is dropped.
void PlayerPlantGrower::ForbidPlant() {
    HideWaterCan();
    _growFinished.Release();
    _pickedPlantEvents.Clear();
    if (PlantSeedBase* plant = _currentPlantSeedBase.Get()) plant->SetGrowMultiplierToDefault();
    _currentPlantSeedBase.Reset();
}

void PlayerPlantGrower::OnPlantGrowFinished(PlantSeedBase*) {
    ForbidPlant();
}

} // namespace game
