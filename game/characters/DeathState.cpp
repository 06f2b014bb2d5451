/*
 * Ends a character in one chain: entering the state frees the agent, fires the death animation and
 * starts the shrink, and the shrink's end destroys the object. The owner and agent are held
 * through handles, since either may be gone before a step runs.
 */
#include "game/characters/DeathState.h"

#include "engine/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/TweenTool.h"

namespace game {

DeathState::DeathState(StateMachine* stateMachine, const DeathStateData& data, engine::NavMeshAgent* agent,
                       AnimationsController* animationsController, engine::GameObject* ownerObject)
    : State(stateMachine), _data(data), _agent(agent), _animationsController(animationsController),
      _ownerObject(ownerObject) {}

void DeathState::EnterState() {
    // Let go before switching off, so the agent keeps no stop flag should it ever be switched on again.
    if (engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetIsStopped(false);
        agent->SetEnabled(false);
    }
    // The controller is optional; without it the shrink and the destruction still follow.
    if (_animationsController) _animationsController->SwitchAnimatorState(_data.DeathAnimationsStateData);
    ScaleDown();
}

void DeathState::ScaleDown() {
    engine::GameObject* owner = _ownerObject.Get();
    if (!owner) return;
    engine::Transform& t = owner->transform();
    // Shrinks from the current scale, not from 1, so a character scaled to 2 starts at 2. The
    // callback captures this, which is why the life watch goes with it.
    TweenTool::ScaleToolWithDelay(t.localScale(), engine::Vector3::zero(), _data.DeathAnimationsTweenData, &t,
                                  [this] { DestroyObject(); }, _life.Watch());
}

void DeathState::DestroyObject() {
    if (engine::GameObject* owner = _ownerObject.Get()) owner->scene().Destroy(owner);
}

} // namespace game
