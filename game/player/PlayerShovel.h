#pragma once
#include <memory>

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
class PlayerInventory;
class PlayerSeeder;
class PlayerShovel_UI;
class WayfarerInputs;

// The shovel's authored settings.
struct PlayerShovelSettings {
    // The shovel model with its animator; made once.
    engine::TemplateRef<engine::Animator> ShovelAnimator;
    // The animator's dig bool, and the seconds from the start of a dig to the plant's removal.
    AnimationStatesData DigStateData;
    // Duration, delay and ease of the shovel's flight and scale.
    TweenData DigTweenData;
    // From the plant's world position to where the shovel flies.
    engine::Vector3 Offset;
    float RayCastLength = 0;
    engine::LayerSet RayCastMask;
    float AudioSourceVolume = 0;
    // Played once when the plant is removed.
    const engine::AudioClip* DigClip = nullptr;

    template <class F> static void DeclareFields(F& f) {
        f.Field("ShovelAnimator", &PlayerShovelSettings::ShovelAnimator)
            .Field("DigStateData", &PlayerShovelSettings::DigStateData)
            .Field("DigTweenData", &PlayerShovelSettings::DigTweenData)
            .Field("Offset", &PlayerShovelSettings::Offset)
            .Field("RayCastLength", &PlayerShovelSettings::RayCastLength)
            .Field("RayCastMask", &PlayerShovelSettings::RayCastMask)
            .Field("AudioSourceVolume", &PlayerShovelSettings::AudioSourceVolume)
            .Field("DigClip", &PlayerShovelSettings::DigClip);
    }
};

// The shovel: while its toggle is selected, a tap on a growing plant digs it up and gives one seed of
// its kind back; a tap on a ripe plant harvests it through the seeder. A dig flies the shovel to the
// plant, plays its animation and removes the plant when the animation's time is over; the toggle turns
// off after either.
class PlayerShovel {
public:
    // The tap comes from the inputs' world touch, so a touch that began on another HUD control digs nothing.
    PlayerShovel(const PlayerShovelSettings& settings, engine::AudioSource* source, PlayerShovel_UI& shovelUI,
                 PlayerInventory& inventory, const WayfarerInputs& inputs);

    void ProvidePlayerSeeder(PlayerSeeder* playerSeeder) { _playerSeeder = playerSeeder; }
    // The toggle is selected: the seeder and the watering can stand aside.
    bool IsActive() const;
    void Tick();

    bool IsDigging() const { return _digging; }
    engine::Transform* ShovelTransform() const { return _shovelTransform.Get(); }
    engine::Animator* ShovelAnimatorInstance() const { return _shovelAnimator.Get(); }

private:
    void CastRay();
    void Dig(PlantSeedBase* plantSeedBase);
    void AnimateDigging(PlantSeedBase* plantSeedBase);
    void RemovePlant();
    // Ends the watch on the dug plant.
    void StopWatchingPlant();

    const PlayerShovelSettings* _settings;
    engine::Ref<engine::Animator> _shovelAnimator;
    std::unique_ptr<AnimationsController> _shovelAnimationsController;
    PlayerShovel_UI* _playerShovelUI;
    engine::Ref<engine::AudioSource> _source;
    PlayerInventory* _playerInventory;
    PlayerSeeder* _playerSeeder = nullptr;
    engine::Ref<engine::Transform> _shovelTransform;
    engine::Ref<engine::Camera> _mainCamera;
    const WayfarerInputs* _inputs;
    bool _digging = false;

    // The plant of the running dig. A harvest, a removal or a death of it meanwhile (each comes before
    // the plant goes back to its pool and can be planted again) leaves the dig with nothing to take.
    engine::Ref<PlantSeedBase> _digPlant;
    bool _digPlantGone = false;
    engine::Subscriptions _digPlantEvents;
    engine::Lifetime _life;
};

} // namespace game
