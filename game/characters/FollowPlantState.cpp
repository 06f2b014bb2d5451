#include "game/characters/FollowPlantState.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "game/characters/AgentArrival.h"
#include "game/characters/DefenderPlantsFinder.h"
#include "game/characters/GrowPlantState.h"
#include "game/characters/IdleState.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"
#include "game/garden/PlantSeedBase.h"

namespace game {

FollowPlantState::FollowPlantState(StateMachine* stateMachine, const MoveStateData& data, engine::NavMeshAgent* agent,
                                   AnimationsController* animationsController, DefenderPlantsFinder* plantsFinder)
    : State(stateMachine), _data(data), _animationsController(animationsController), _agent(agent),
      _plantsFinder(plantsFinder) {}

void FollowPlantState::UpdateState() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    PlantSeedBase* plant = _plantsFinder->CurrentPlant();
    // A plant gone without a word (its object destroyed) leaves nothing to walk to.
    if (!plant) {
        _stateMachine->SetState<IdleState>();
        return;
    }
    const engine::Vector3 target = plant->transform().position();
    // The destination goes first, so that standing at the end of the last walk is no arrival here.
    agent->SetIsStopped(false);
    agent->SetDestination(target);
    if (!AgentArrival::HasArrived(*agent, target)) {
        _animationsController->SwitchAnimatorStateWithoutDelay(_data.MoveStateAnimationData, true);
        return;
    }
    agent->SetIsStopped(true);
    _animationsController->SwitchAnimatorStateWithoutDelay(_data.MoveStateAnimationData, false);
    _arrived = true;
    _stateMachine->SetState<GrowPlantState>();
    _arrived = false;
}

void FollowPlantState::ExitState() {
    if (!_arrived) _plantsFinder->LetGo();
}

} // namespace game
