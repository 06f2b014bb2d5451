#pragma once
#include <memory>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/frame/PoolBase.h"

namespace engine {
class Renderer;
class Transform;
} // namespace engine

namespace game {

class Garden;
class GardenUIController;
class PlantData;
class PlantSeedBase;
struct PlantSeedItem;

// Authored settings shared by the rows that name them.
class GardenRowSettings : public engine::Asset {
public:
    // Most places content may give a row: a full garden's file stays far within the save-file limits.
    static constexpr int kMaxCapacity = 1000;

    // 0 to kMaxCapacity; content past it is refused.
    int Capacity = 0;
    // Flashes of the first-purchase hint (one at least).
    int BlinkingCount = 0;
    float BlinkingIntensity = 0;
    // Fade time of one flash, seconds.
    float BlinkingDuration = 0;
    engine::Color BlinkingColor = engine::Color::white();
    engine::Color DefaultColor = engine::Color::white();
    engine::TemplateRef<PlantSeedBase> PlantSeedBaseTemplate;
    // 0 to Capacity: a row never holds more plants at once.
    int PlantsPreloadCount = 0;
    // Degrees added to the yaw that turns a new plant toward the player.
    float RotateYOffset = 0;

    template <class F> static void DeclareFields(F& f);
};

// One planting row of a player's garden. It owns the pool of its plants, plants and restores them,
// takes them back when they are harvested, dug up or killed, and tells its garden about each change.
// After the first seed purchase the rows of opened gardens flash a few times.
class GardenRow : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Plants one seed of the stack's kind at a world point, turned toward the player. The caller has
    // checked the free places and the garden, and taken the seed.
    void Plant(engine::Vector3 position, engine::Transform* playerTransform, const PlantSeedItem& seedItem);
    bool HasFreePlaces() const { return static_cast<int>(_plants.size()) < _capacity; }
    bool IsGardenOpened() const;
    bool IsRowEmpty() const { return _plants.empty(); }
    const std::vector<engine::Ref<PlantSeedBase>>& Plants() const { return _plants; }
    const GardenRowSettings* GetGardenRowSettings() const { return settings; }

    void InitializeGarden(Garden* garden) { _garden = garden; }
    void ProvideGardenUI(GardenUIController* uiController) { _gardenUIController = uiController; }

    // Saved plants with the time away added; stops at the first that does not fit.
    void LoadSavedPlants(const std::vector<const PlantData*>& plantsData,
                         const std::vector<engine::Vector3>& plantsPosition,
                         const std::vector<float>& plantsGrowProgress);
    // Seconds since the last quit, never negative.
    static float InitializeLastLaunchTime();
    void RotatePlant(engine::Transform* player, engine::Transform* plant);

    // The first-purchase hint.
    void OnFirstPlantBuy();
    void SetupTimer(float startTime);
    void LaunchBlinking();
    bool IsBlinking() const { return _damaged; }

    engine::Event<GardenRow, PlantSeedBase*> OnPlanted;
    // At the harvest's tap (a harvested plant shrinks in the row a moment longer, then goes to the pool).
    engine::Event<GardenRow> OnHarvested;
    engine::Event<GardenRow> OnRemoved;
    engine::Event<GardenRow> OnGrowed;

    template <class F> static void DeclareFields(F& f);

private:
    // The events of one plant the row holds, let go of when the plant goes back to the pool.
    struct Listening {
        PlantSeedBase* plant;
        engine::Subscriptions events;
    };

    PlantSeedBase* PreloadItem();
    void GetItem(PlantSeedBase* item);
    void ReturnItem(PlantSeedBase* item);
    void Listen(PlantSeedBase* plant);
    void OnPlantRemoved(PlantSeedBase* plant);
    void OnPlantHarvested(PlantSeedBase* plantSeedBase);
    void OnGrowFinished(PlantSeedBase* plant);
    void Forget(PlantSeedBase* plant);
    engine::Routine LaunchTimer();

    const GardenRowSettings* settings = nullptr;

    int _capacity = 0;
    int _blinkingCounts = 0;
    engine::Ref<engine::Renderer> _bodyRenderer;
    float _blinkingIntensity = 0;
    float _blinkingDuration = 0;
    float _blinkingTimer = 0;
    bool _damaged = false;
    float _timerDuration = 0;
    Garden* _garden = nullptr;
    GardenUIController* _gardenUIController = nullptr;
    std::unique_ptr<PoolBase::PoolBase<PlantSeedBase>> _plantsPool;
    std::vector<engine::Ref<PlantSeedBase>> _plants;
    std::vector<Listening> _listening;
};

} // namespace game
