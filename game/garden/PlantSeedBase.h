#pragma once
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/frame/IAttackable.h"
#include "game/frame/TweenData.h"

namespace engine {
class BoxCollider;
class Outline;
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

// The growing plant in a garden row or a bot's garden. Its owner takes it from a pool and plants a
// kind; it scales in, grows each frame, ripens with a drawn weight, and can be watered, harvested,
// dug up or damaged (its grow counter is its health). The owner takes it back on its harvested or
// removed event.
class PlantSeedBase : public engine::Component, public IAttackable {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Lifecycle, called by the owner.
    void Plant(const PlantData* plantData);
    void InitializeGrowTime(float time);
    void OnPlantReturned();

    // Player and defender actions.
    // False when there was nothing to harvest (already harvested, or no kind planted).
    bool Harvest();
    void RemovePlant();
    void OnPlayerGrow(float multiplier);
    void OnBotGrow(float multiplier);
    void SetGrowMultiplierToDefault();
    void EnableOutline();
    void DisableOutline();

    // Queries.
    int GetGrowProgress() const;
    bool IsReadyToHarvest() const { return GetGrowProgress() == 100 && !_harvested; }
    bool IsHarvested() const { return _harvested; }
    bool IsWatering() const { return _watering; }
    float GetGrowTime() const { return _growTimeCounter; }
    float GetPlantWeight() const { return _plantWeight; }
    const PlantData* GetPlantData() const { return _plantData; }
    engine::Transform* GetModelTransform() const { return _modelTransform.Get(); }
    int GetCurrentPlantCost() const;

    // As a target of attacks.
    void ApplyDamage(float damage) override;
    void Dead() override;
    bool IsDead() const override { return _growTimeCounter <= 0; }
    engine::Transform* GetTransform() override;
    float GetStartHealth() const override;
    float GetCurrentHealth() const override { return _growTimeCounter; }

    engine::Event<PlantSeedBase, PlantSeedBase*> OnPlantGrowFinished;
    engine::Event<PlantSeedBase, PlantSeedBase*> OnPlantHarvested;
    engine::Event<PlantSeedBase, PlantSeedBase*> OnPlantRemoved;
    // Raised by every harvest at the tap: the crop is taken (and in the bag) from this moment, while a kind
    // that leaves its row still shrinks there until OnPlantHarvested; a kind that regrows starts again in place.
    engine::Event<PlantSeedBase, PlantSeedBase*> OnPlantPicked;

    template <class F>
    static void DeclareFields(F& f);

private:
    void OnGrowFinished();
    void StartGrowing();
    void ResizeCollider();
    void CalculateScale();
    void DestroyModel();
    static void Play(const engine::Ref<engine::ParticleSystem>& effect);
    static void Stop(const engine::Ref<engine::ParticleSystem>& effect);

    engine::Ref<engine::Transform> modelParent;
    TweenData spawnTweenData;
    engine::Ref<engine::ParticleSystem> plantEffect;
    engine::Ref<engine::ParticleSystem> growFinishEffect;
    engine::Ref<engine::ParticleSystem> harvestEffect;
    engine::Ref<engine::ParticleSystem> wateringEffect;
    engine::Ref<engine::ParticleSystem> readyToHarvestEffect;

    engine::Ref<engine::Outline> _outline;
    engine::Ref<engine::BoxCollider> _collider;
    const PlantData* _plantData = nullptr;
    engine::Ref<engine::Transform> _modelTransform;
    bool _planted = false;
    bool _harvested = false;
    bool _watering = false;
    float _growDurationCounterMultiplier = 0;
    float _growTimeCounter = 0;
    float _growProgress = 0;
    float _plantWeight = 0;
    // Set by the first death, cleared by planting and by the pool: a dead or pooled plant takes no damage.
    bool _dead = false;
    bool _pooled = false;
    // One planting, from Plant to the return to the pool: it owns the planting's tweens, so those of an
    // earlier planting end silently.
    engine::Lifetime _planting;
};

} // namespace game
