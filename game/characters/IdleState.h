#pragma once
#include "engine/core/Ref.h"
#include "game/frame/StateMachine.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class AnimationsController;
struct IdleStateData;

// A defender waiting: its agent stopped, it walks again (MoveState) once AgentIdleDelay has passed.
class IdleState : public State {
public:
    IdleState(StateMachine* stateMachine, const IdleStateData& idleStateData,
              AnimationsController* animationsController, engine::NavMeshAgent* agent);

    void EnterState() override;
    void UpdateState() override;

private:
    const IdleStateData& _idleStateData;
    AnimationsController* _animationsController;
    engine::Ref<engine::NavMeshAgent> _agent;
    float _idleDelayCounter = 0;
};

} // namespace game
