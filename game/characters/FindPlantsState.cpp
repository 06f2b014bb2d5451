/*
 * Runs one search per entry and picks the next state from its result. EnterState starts the
 * animation with a numbered callback, and OnFindingComplete does the physics query, claims a plant
 * through the finder and switches state.
 */
#include "game/characters/FindPlantsState.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/DefenderPlantsFinder.h"
#include "game/characters/FollowPlantState.h"
#include "game/characters/IdleState.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"
#include "game/garden/PlantSeedBase.h"

namespace game {

FindPlantsState::FindPlantsState(StateMachine* stateMachine, const FindPlantsStateData& data,
                                 DefenderPlantsFinder* plantsFinder, AnimationsController* controller,
                                 engine::Transform* botTransform)
    : State(stateMachine), _data(data), _botTransform(botTransform), _animationsController(controller),
      _plantsFinder(plantsFinder) {}

void FindPlantsState::EnterState() {
    // The callback keeps its own number: entry makes it 1, leaving 2 and re-entry 3, so a late
    // callback from the first search carries 1 and is dropped even though this state is current
    // again.
    unsigned search = ++_search;
    _animationsController->SwitchAnimatorState(_data.FindPlantsAnimationStateData,
                                               [this, search] { OnFindingComplete(search); });
}

void FindPlantsState::ExitState() { ++_search; }

bool FindPlantsState::IsFree(const PlantSeedBase& plant) {
    return !plant.IsReadyToHarvest() && !plant.IsHarvested() && !plant.IsWatering() &&
           !DefenderPlantsFinder::IsTended(&plant);
}

void FindPlantsState::OnFindingComplete(unsigned search) {
    if (search != _search || _stateMachine->CurrentState != this) return;
    engine::Transform* self = _botTransform.Get();
    if (!self) return;
    // Takes the first free plant in the query's order, without comparing distances.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(self->position(), _data.FindRange, _data.FindLayer.mask)) {
        PlantSeedBase* plant = collider->GetComponent<PlantSeedBase>();
        if (!plant || !IsFree(*plant)) continue;
        // Claimed before the switch, because FollowPlantState goes idle when it finds no held
        // plant.
        _plantsFinder->SetFindedPlant(plant);
        _stateMachine->SetState<FollowPlantState>();
        return;
    }
    _stateMachine->SetState<IdleState>();
}

} // namespace game
