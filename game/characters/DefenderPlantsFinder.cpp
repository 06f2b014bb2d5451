#include "game/characters/DefenderPlantsFinder.h"

#include <algorithm>
#include <vector>

#include "game/garden/PlantSeedBase.h"

namespace game {

namespace {

// Every plant held by a defender, at most one entry each; a handle that reads null is a plant destroyed
// while held, dropped when its defender lets go. A few entries at most: one per hired defender.
std::vector<engine::Ref<PlantSeedBase>>& TendedPlants() {
    static std::vector<engine::Ref<PlantSeedBase>> tended;
    return tended;
}

} // namespace

DefenderPlantsFinder::~DefenderPlantsFinder() { LetGo(); }

void DefenderPlantsFinder::SetFindedPlant(PlantSeedBase* plantSeedBase) {
    LetGo();
    if (!plantSeedBase) return;
    _plant = plantSeedBase;
    _claimed = plantSeedBase;
    TendedPlants().emplace_back(plantSeedBase);
    auto left = [this](PlantSeedBase* plant) { Left(plant); };
    _plantEvents += plantSeedBase->OnPlantHarvested.Connect(left);
    _plantEvents += plantSeedBase->OnPlantRemoved.Connect(left);
    _plantEvents += plantSeedBase->OnPlantGrowFinished.Connect(left);
    _plantEvents += plantSeedBase->OnDead.Connect([this, plantSeedBase] { Left(plantSeedBase); });
    OnPlantFinded.Raise(plantSeedBase);
}

void DefenderPlantsFinder::LetGo() {
    _plantEvents.Clear();
    if (_claimed) {
        const PlantSeedBase* claimed = _claimed;
        std::erase_if(TendedPlants(), [claimed](const engine::Ref<PlantSeedBase>& r) { return r.Is(claimed); });
    }
    _claimed = nullptr;
    _plant.Reset();
}

void DefenderPlantsFinder::Left(PlantSeedBase* plant) {
    // One announcement per plant taken: a death after its removal event (a plant killed) says nothing more.
    if (!_claimed || _claimed != plant) return;
    _plantEvents.Clear();
    OnHeldPlantLeft.Raise(plant);
    if (_claimed == plant) LetGo();
}

bool DefenderPlantsFinder::IsTended(const PlantSeedBase* plant) {
    if (!plant) return false;
    return std::any_of(TendedPlants().begin(), TendedPlants().end(),
                       [plant](const engine::Ref<PlantSeedBase>& r) { return r.Get() == plant; });
}

} // namespace game
