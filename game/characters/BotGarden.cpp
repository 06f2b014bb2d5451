/*
 * Plants seeds at random free spots and takes the plants back when they leave. Plant draws an
 * object from the pool, subscribes to its removed and harvested events and moves its spot from the
 * free list to the used one; those events lead to OnPlantLeft, which undoes the move and returns
 * the object. The plant list and the used-spot list run in parallel, so they must grow and shrink
 * together. InitializeGardenSettings has to run before Plant, which refuses without a pool.
 */
#include "game/characters/BotGarden.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/garden/PlantSeedBase.h"

namespace game {

template <class F> void BotGarden::DeclareFields(F& f) {
    f.Field("BotPoint", &BotGarden::_botPoint)
        .Field("TittleSpawnPoint", &BotGarden::_tittleSpawnPoint)
        .Field("plantsSpawnPositions", &BotGarden::plantsSpawnPositions)
        .NotEmpty();
}

ENGINE_REGISTER_COMPONENT(BotGarden);

void BotGarden::InitializeGardenUIController(GardenUIController* gardenUIController) {
    _gardenUIController = gardenUIController;
}

void BotGarden::InitializeGardenSettings(const BotGardenSettings& settings) {
    _botGardenSettings = &settings;
    // Kept before the pool is built, because PreloadItem instantiates from it and gives null
    // without it.
    _plantSeedBaseTemplate = settings.PlantSeedBase;
    _plantsPool = std::make_unique<PoolBase::PoolBase<PlantSeedBase>>(
        [this] { return PreloadItem(); }, [this](PlantSeedBase* p) { GetItem(p); },
        [this](PlantSeedBase* p) { ReturnItem(p); }, settings.PlantSeedsPreloadCount);
}

PlantSeedBase* BotGarden::PreloadItem() {
    if (!_plantSeedBaseTemplate) return nullptr;
    return engine::Instantiate<PlantSeedBase>(*_plantSeedBaseTemplate);
}

void BotGarden::GetItem(PlantSeedBase* item) {
    if (item) item->gameObject().SetActive(true);
}

void BotGarden::ReturnItem(PlantSeedBase* item) {
    if (!item) return;
    // Dropping the entry ends its subscriptions, so an object taken from the pool again is not
    // heard twice.
    auto it = std::find_if(_listening.begin(), _listening.end(),
                           [item](const Listening& l) { return l.plant == item; });
    if (it != _listening.end()) _listening.erase(it);
    item->OnPlantReturned();
    item->gameObject().SetActive(false);
}

bool BotGarden::Plant(const PlantSeedData* seedData) {
    int plants = static_cast<int>(_plants.size());
    int free = static_cast<int>(plantsSpawnPositions.size());
    // The limit tightens as each plant moves a spot from free to used. With 5 spots, 2 plants
    // leave 3 free and 1 >= 3 fails, so a third goes in; then 2 >= 2 holds and a fourth is
    // refused. Signed counts let an empty garden give -1, and the separate test for 0 covers a
    // garden with no spots at all.
    if (plants - 1 >= free || free == 0 || !_plantsPool) return false;
    if (!seedData || !seedData->PlantData) return false;
    int i = engine::Random::Range(0, free);
    engine::Transform* spot = plantsSpawnPositions[i].Get();
    if (!spot) return false;
    PlantSeedBase* plant = _plantsPool->Get();
    // Its object was destroyed: nothing to plant with.
    if (!plant) return false;
    plant->transform().SetParent(spot, true);
    plant->transform().SetLocalPosition(engine::Vector3::zero());
    plant->Plant(seedData->PlantData);

    Listening l{plant, {}};
    l.events += plant->OnPlantRemoved.Connect(Life(), [this](PlantSeedBase* p) { OnPlantLeft(p); });
    l.events += plant->OnPlantHarvested.Connect(Life(), [this](PlantSeedBase* p) {
        // A kind that regrows after its harvest stays in place.
        const PlantData* kind = p->GetPlantData();
        if (kind && kind->HarvestType == HarvestType::Harvestable) OnPlantLeft(p);
    });
    _listening.push_back(std::move(l));
    _plants.emplace_back(plant);
    _plantedSpawnPosition.push_back(plantsSpawnPositions[i]);
    plantsSpawnPositions.erase(plantsSpawnPositions.begin() + i);
    return true;
}

void BotGarden::OnPlantLeft(PlantSeedBase* plant) {
    auto it = std::find_if(_plants.begin(), _plants.end(), [plant](const auto& p) { return p.Is(plant); });
    if (it != _plants.end()) {
        // The index is taken before the erase, as it also finds the spot this plant stood on.
        std::size_t i = static_cast<std::size_t>(it - _plants.begin());
        _plants.erase(it);
        plantsSpawnPositions.push_back(_plantedSpawnPosition[i]);
        _plantedSpawnPosition.erase(_plantedSpawnPosition.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (_plantsPool) _plantsPool->Return(plant);
}

void BotGarden::RemovePlant() {
    if (_plants.empty()) return;
    int i = engine::Random::Range(0, static_cast<int>(_plants.size()));
    PlantSeedBase* plant = _plants[i].Get();
    if (!plant) return;
    if (plant->IsReadyToHarvest()) {
        // Its removed event takes it back to the pool and frees its spot.
        plant->RemovePlant();
        return;
    }
    const PlantData* kind = plant->GetPlantData();
    // An unripe plant is hurried along instead of removed: a GrowDuration of 40 passes 10.
    if (kind) plant->InitializeGrowTime(kind->GrowDuration * 0.25f);
}

void BotGarden::RemoveAllPlants() {
    // A copy is walked because each removal can reach OnPlantLeft, which erases from _plants.
    std::vector<engine::Ref<PlantSeedBase>> plants = _plants;
    for (auto& p : plants)
        if (PlantSeedBase* plant = p.Get()) plant->RemovePlant();
}

} // namespace game
