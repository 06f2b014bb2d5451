/*
 * Boosts the held plant on each update and undoes the boost on exit. The finder's OnHeldPlantLeft
 * event runs ForbidPlant, whose switch to idle, when this state is current, leads through
 * ExitState to ReleasePlant.
 */
#include "game/characters/GrowPlantState.h"

#include "game/characters/DefenderPlantsFinder.h"
#include "game/characters/FollowPlantState.h"
#include "game/characters/IdleState.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"
#include "game/garden/PlantSeedBase.h"

namespace game {

GrowPlantState::GrowPlantState(StateMachine* stateMachine, const GrowPlantStateData& data,
                               AnimationsController* controller, DefenderPlantsFinder* plantsFinder)
    : State(stateMachine), _data(data), _plantsFinder(plantsFinder), _animationsController(controller) {
    // The finder announces only the plant it holds, and holds one only in the follow and grow states.
    _plantLeft = plantsFinder->OnHeldPlantLeft.Connect([this](PlantSeedBase*) { ForbidPlant(); });
}

void GrowPlantState::EnterState() {
    _animationsController->SwitchAnimatorStateWithoutDelay(_data.GrowPlantAnimationStateData, true);
}

void GrowPlantState::UpdateState() {
    PlantSeedBase* plant = _plantsFinder->CurrentPlant();
    if (!plant) {
        _stateMachine->SetState<IdleState>();
        return;
    }
    plant->OnBotGrow(_data.GrowMultiplier);
    // Remembered only once boosted, so leaving before the first update resets no multiplier.
    _boosted = plant;
}

void GrowPlantState::ExitState() {
    _animationsController->SwitchAnimatorStateWithoutDelay(_data.GrowPlantAnimationStateData, false);
    ReleasePlant();
}

void GrowPlantState::ReleasePlant() {
    if (PlantSeedBase* plant = _boosted.Get()) plant->SetGrowMultiplierToDefault();
    _boosted.Reset();
    _plantsFinder->LetGo();
}

// The subscription made in the constructor outlasts this state, so another state may be current.
// From the follow or grow state the switch to idle lets the plant go in that state's ExitState;
// elsewhere it is let go directly.
void GrowPlantState::ForbidPlant() {
    State* current = _stateMachine->CurrentState;
    if (current == this || current == _stateMachine->GetState<FollowPlantState>())
        _stateMachine->SetState<IdleState>();
    else
        _plantsFinder->LetGo();
}

} // namespace game
