#pragma once
#include "engine/assets/AudioClip.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/TweenData.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Transform;
} // namespace engine

namespace game {

class PlantSeedBase;
class PlayerPlantsInfoProvider;
class PlayerShovel;
class WayfarerInputs;

// The watering can's authored settings.
struct PlantGrowerSettings {
    float RayCastLength = 0;
    engine::LayerSet RayCastMask;
    // The watered plant's growth speed in each watering frame, in place of its own.
    float GrowMultiplierBonus = 0;
    // The can model with its animator; made once.
    engine::TemplateRef<engine::Animator> WaterCanAnimatorTemplate;
    // Names the can animator's bool that is on while watering.
    AnimationStatesData WateringStateData;
    // From the plant's position to where the can flies.
    engine::Vector3 WaterCanOffset;
    TweenData WaterCanTweenData;
    // Seconds a touch is held on a plant before the watering starts.
    float WaterCanShowDelay = 0;
    float AudioSourceVolume = 1;
    // Loops while watering.
    const engine::AudioClip* WateringClip = nullptr;

    template <class F> static void DeclareFields(F& f) {
        f.Field("RayCastLength", &PlantGrowerSettings::RayCastLength)
            .Field("RayCastMask", &PlantGrowerSettings::RayCastMask)
            .Field("GrowMultiplierBonus", &PlantGrowerSettings::GrowMultiplierBonus)
            .Field("WaterCanAnimatorTemplate", &PlantGrowerSettings::WaterCanAnimatorTemplate)
            .Field("WateringStateData", &PlantGrowerSettings::WateringStateData)
            .Field("WaterCanOffset", &PlantGrowerSettings::WaterCanOffset)
            .Field("WaterCanTweenData", &PlantGrowerSettings::WaterCanTweenData)
            .Field("WaterCanShowDelay", &PlantGrowerSettings::WaterCanShowDelay)
            .Field("AudioSourceVolume", &PlantGrowerSettings::AudioSourceVolume)
            .Field("WateringClip", &PlantGrowerSettings::WateringClip);
    }
};

// The watering can. A touch that goes down on the look pad over an unripe plant picks it; held for the
// show delay, the can flies to the plant, the sound loops, the info panel shows the plant and every
// frame gives it the bonus growth speed. Lifting the finger, a harvest, the plant's growth finishing,
// or the plant leaving its row ends the watering and gives the plant its own speed back.
class PlayerPlantGrower {
public:
    PlayerPlantGrower(const PlantGrowerSettings& settings, engine::AudioSource* source,
                      const PlayerShovel* playerShovel, PlayerPlantsInfoProvider& plantsInfoProvider,
                      const WayfarerInputs& inputs);
    ~PlayerPlantGrower();
    PlayerPlantGrower(const PlayerPlantGrower&) = delete;
    PlayerPlantGrower& operator=(const PlayerPlantGrower&) = delete;

    void Tick();
    void CastRay();
    void ShowWaterCan();
    void HideWaterCan();
    // Lets go of the picked plant: can hidden, its own speed back, no event of it heard any more.
    void ForbidPlant();
    void OnPlantGrowFinished(PlantSeedBase* plant);

    PlantSeedBase* CurrentPlant() const { return _currentPlantSeedBase.Get(); }
    bool IsWatering() const { return _watering; }
    engine::Transform* WaterCan() const { return _waterCanTransform.Get(); }
    engine::Animator* WaterCanAnimator() const { return _waterCanAnimator.Get(); }

private:
    void Pick(PlantSeedBase* plant);

    const PlantGrowerSettings* _settings;
    engine::Ref<engine::Camera> _mainCamera;
    const PlayerShovel* _playerShovel;
    PlayerPlantsInfoProvider* _plantsInfoProvider;
    const WayfarerInputs* _inputs;
    engine::Ref<PlantSeedBase> _currentPlantSeedBase;
    engine::Ref<engine::Transform> _waterCanTransform;
    engine::Ref<engine::Animator> _waterCanAnimator;
    bool _watering = false;
    float _waterCanShowDelayCounter = 0;
    engine::Ref<engine::AudioSource> _source;
    // Held only while watering: exactly one grow-finished subscription then, none otherwise.
    engine::Subscription _growFinished;
    // Held while a plant is picked: its leaving the row (dug up, killed, harvested) lets it go at once.
    engine::Subscriptions _pickedPlantEvents;
    engine::Lifetime _life;
};

} // namespace game
