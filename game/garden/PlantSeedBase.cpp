/*
 * Runs one plant through its plantings. Plant sets up the model, collider and scale-in tween; when
 * that tween ends, StartGrowing lets Update add time to _growTimeCounter, from which both the
 * model's scale and the ripeness follow. The same counter serves as health, so damage sets growth
 * back and can kill. Harvest, RemovePlant and Dead only report through events; the owner answers
 * by calling OnPlantReturned, which clears the plant for reuse. The _planting lifetime ties tweens
 * to one planting, so none calls back into a later one.
 */
#include "game/garden/PlantSeedBase.h"

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/frame/MathHelper.h"
#include "game/frame/TweenTool.h"

#include <cmath>

namespace game {

using engine::Vector3;

template <class F>
void PlantSeedBase::DeclareFields(F& f) {
    f.Field("modelParent", &PlantSeedBase::modelParent)
        .Field("spawnTweenData", &PlantSeedBase::spawnTweenData)
        .Optional("plantEffect", &PlantSeedBase::plantEffect)
        .Optional("growFinishEffect", &PlantSeedBase::growFinishEffect)
        .Optional("harvestEffect", &PlantSeedBase::harvestEffect)
        .Optional("wateringEffect", &PlantSeedBase::wateringEffect)
        .Optional("readyToHarvestEffect", &PlantSeedBase::readyToHarvestEffect);
}

ENGINE_REGISTER_COMPONENT(PlantSeedBase);

void PlantSeedBase::Awake() { _collider = GetComponent<engine::BoxCollider>(); }

void PlantSeedBase::OnDestroy() { _planting.End(); }

void PlantSeedBase::Play(const engine::Ref<engine::ParticleSystem>& effect) {
    if (effect) effect->Play();
}

void PlantSeedBase::Stop(const engine::Ref<engine::ParticleSystem>& effect) {
    if (effect) effect->Stop();
}

void PlantSeedBase::Plant(const PlantData* plantData) {
    _planting.Renew();
    _pooled = false;
    _dead = false;
    _plantData = plantData;
    Play(plantEffect);
    _growTimeCounter = 0;
    // With no kind there is no model and no tween, so StartGrowing is not called and Update
    // returns early.
    if (!_plantData) return;

    if (_plantData->PlantModel && modelParent) {
        engine::GameObject* model = engine::Instantiate(*_plantData->PlantModel, modelParent.Get());
        _modelTransform = model ? &model->transform() : nullptr;
    }
    ResizeCollider();
    if (_modelTransform) {
        // Two scales work together: the tween below scales the plant's own transform from 0 to 1,
        // while CalculateScale sizes the model inside it by progress.
        _modelTransform->SetLocalScale(Vector3::zero());
        auto* outline = _modelTransform->gameObject().AddComponent<engine::Outline>();
        outline->mode = engine::OutlineMode::VisibleOnly;
        outline->needsRefresh = true;
        _outline = outline;
        DisableOutline();
    }
    TweenTool::ScaleTool(
        Vector3::zero(), Vector3::one(), spawnTweenData, &transform(), [this] { StartGrowing(); },
        _planting.Watch());
}

// Call after Plant, which zeroes the counter. A surplus does no harm: 50 seconds on a 30-second
// kind ripens at the first growing Update, and OnGrowFinished cuts the counter back to 30.
void PlantSeedBase::InitializeGrowTime(float time) { _growTimeCounter += time; }

void PlantSeedBase::StartGrowing() {
    _planted = true;
    // The multiplier starts at 0 and a reused plant may still hold a watering rate, so growth
    // needs this reset to the kind's own rate.
    SetGrowMultiplierToDefault();
}

// The collider gets its full-grown size at planting and does not follow _growProgress as the model
// does.
void PlantSeedBase::ResizeCollider() {
    if (!_collider || !_plantData) return;
    float s = _plantData->GrowScale;
    _collider->SetSize(_plantData->ColliderSize * s);
    _collider->SetCenter(_plantData->ColliderCenter * s);
}

void PlantSeedBase::CalculateScale() {
    if (!_modelTransform || !_plantData) return;
    float s = _plantData->GrowScale * _growProgress;
    _modelTransform->SetLocalScale({s, s, s});
}

void PlantSeedBase::Update() {
    if (!_planted || !_plantData) return;
    // At multiplier 2 a frame of 0.02 s adds 0.04 s of growth.
    _growTimeCounter += engine::Time::deltaTime() * _growDurationCounterMultiplier;
    float progress = _growTimeCounter / MathHelper::PreventZero(_plantData->GrowDuration);
    _growProgress = progress < 0 ? 0.0f : (progress > 1 ? 1.0f : progress);
    CalculateScale();
    if (_growTimeCounter >= _plantData->GrowDuration) OnGrowFinished();
}

void PlantSeedBase::OnGrowFinished() {
    Play(growFinishEffect);
    Play(readyToHarvestEffect);
    // Stops Update from adding time, so one ripening raises the event once.
    _planted = false;
    _growTimeCounter = _plantData ? _plantData->GrowDuration : 0.0f;
    if (_plantData)
        _plantWeight = engine::Random::Range(_plantData->PlantWeightRandomRange.x, _plantData->PlantWeightRandomRange.y);
    // Raised last, so a listener already reads the new weight and the settled counter.
    OnPlantGrowFinished.Raise(this);
}

bool PlantSeedBase::Harvest() {
    if (_harvested || !_plantData) return false;
    // Ready (the percent reads 100) but short of the grow duration: it ripens first, so the
    // harvested item carries this plant's own weight and price.
    if (IsReadyToHarvest() && _growTimeCounter < _plantData->GrowDuration) OnGrowFinished();
    Stop(readyToHarvestEffect);
    // IsDead reads this counter, so at 0 PlayerAttack no longer takes the shrinking plant as a
    // target.
    _growTimeCounter = 0;
    _harvested = true;
    // Update must not run during the shrink: CalculateScale would write the model's scale against
    // the tween.
    _planted = false;
    Play(harvestEffect);
    if (_plantData->HarvestType == HarvestType::Harvestable) {
        OnPlantPicked.Raise(this);
        Vector3 from = _modelTransform ? _modelTransform->localScale() : Vector3::zero();
        TweenTool::ScaleTool(
            from, Vector3::zero(), spawnTweenData, _modelTransform.Get(),
            [this] { OnPlantHarvested.Raise(this); }, _planting.Watch());
        if (!_modelTransform) OnPlantHarvested.Raise(this); // nothing to shrink
    } else {
        // Cleared here rather than by the next Update, so the percent is 0 at once and a listener
        // of the event below does not find the plant ready again.
        _growProgress = 0;
        _planted = true;
        _harvested = false;
        OnPlantPicked.Raise(this);
    }
    return true;
}

void PlantSeedBase::DestroyModel() {
    if (_modelTransform) engine::Destroy(&_modelTransform->gameObject());
    _modelTransform = nullptr;
    _outline = nullptr;
}

void PlantSeedBase::RemovePlant() {
    _growTimeCounter = 0;
    _growProgress = 0;
    _planted = false;
    _harvested = false;
    DestroyModel();
    Stop(readyToHarvestEffect);
    OnPlantRemoved.Raise(this);
}

void PlantSeedBase::OnPlantReturned() {
    // Ended first, so a scale tween still running cannot start growth or report a harvest for a
    // plant in the pool.
    _planting.End();
    _pooled = true;
    _dead = false;
    Stop(readyToHarvestEffect);
    _growTimeCounter = 0;
    _growProgress = 0;
    _planted = false;
    _harvested = false;
    // Whatever its kind, a plant back in its pool carries no model, so a reused one never has two.
    DestroyModel();
}

void PlantSeedBase::OnPlayerGrow(float multiplier) {
    if (wateringEffect && !wateringEffect->isPlaying()) wateringEffect->Play();
    _growDurationCounterMultiplier = multiplier;
    _watering = true;
}

void PlantSeedBase::OnBotGrow(float multiplier) {
    _growDurationCounterMultiplier = multiplier;
    _watering = true;
}

void PlantSeedBase::SetGrowMultiplierToDefault() {
    Stop(wateringEffect);
    _watering = false;
    _growDurationCounterMultiplier = _plantData ? _plantData->GrowDurationMultiplier : 1.0f;
}

void PlantSeedBase::EnableOutline() {
    if (_outline) _outline->SetEnabled(true);
}

void PlantSeedBase::DisableOutline() {
    if (_outline) _outline->SetEnabled(false);
}

// Rounding makes a plant ready slightly early: 199.2 of 200 seconds is 99.6 percent and reads 100.
int PlantSeedBase::GetGrowProgress() const { return engine::Mathf::RoundToInt(_growProgress * 100.0f); }

int PlantSeedBase::GetCurrentPlantCost() const {
    float cost = _plantWeight * static_cast<float>(_plantData ? _plantData->PlantCostPerKilo : 0);
    // Content keeps the heaviest plant's price within an int; the conversion holds whatever reaches it.
    return engine::Mathf::TruncToInt(cost);
}

void PlantSeedBase::ApplyDamage(float damage) {
    if (_dead || _pooled) return;
    _growTimeCounter -= damage;
    // A ripe plant had stopped growing; a hit starts it again. With 30 of 30 seconds, 5 damage
    // leaves 25, and it must ripen anew, drawing a new weight.
    _planted = true;
    Raise(OnDamage);
    if (_growTimeCounter <= 0) Dead();
}

void PlantSeedBase::Dead() {
    if (_dead || _pooled) return;
    // Set before the events, so a listener that deals damage cannot cause a second death. If the
    // owner returns the plant to the pool during OnPlantRemoved, _dead is cleared but _pooled
    // takes over the guard.
    _dead = true;
    OnPlantRemoved.Raise(this);
    Raise(OnDead);
}

engine::Transform* PlantSeedBase::GetTransform() { return &transform(); }

float PlantSeedBase::GetStartHealth() const { return _plantData ? _plantData->GrowDuration : 0.0f; }

} // namespace game
