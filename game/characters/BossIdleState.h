/*
 * Declares the waiting state, which the move state also falls back to when it has no point to walk
 * to.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/frame/StateMachine.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class AnimationsController;
class IAttackable;
struct IdleStateData;

// The boss stands still for its idle delay, then walks again.
class BossIdleState : public State {
public:
    BossIdleState(StateMachine* stateMachine, const IdleStateData& data, AnimationsController* animationsController,
                  engine::NavMeshAgent* agent, IAttackable* thisAttackable);

    void EnterState() override;
    void UpdateState() override;

private:
    // A reference into the boss kind's data, which must outlive this state.
    const IdleStateData& _idleStateData;
    engine::Ref<engine::NavMeshAgent> _agent;
    AnimationsController* _animationsController;
    float _idleDelayCounter = 0;
    // Kept as a member so that the boss's death is heard for as long as the state exists, current
    // or not.
    engine::Subscription _ownDeath;
};

} // namespace game
