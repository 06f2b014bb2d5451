#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/frame/StateMachine.h"

namespace engine {
class NavMeshAgent;
class Transform;
} // namespace engine

namespace game {

class AnimationsController;
class BossMovement;
class IAttackable;
struct MoveStateData;

// The boss walks to its move point (the centre of the player's gardens) and, once there, searches.
class BossMoveState : public State {
public:
    // Gives the agent its speed, turning speed and stopping distance; the gardens centre is the first point.
    BossMoveState(StateMachine* stateMachine, const MoveStateData& moveStateData,
                  AnimationsController* animationsController, engine::NavMeshAgent* agent,
                  engine::Transform* playerGardensCenterPoint, BossMovement* bossMovement,
                  IAttackable* thisAttackable);

    void EnterState() override;
    void UpdateState() override;

    // Takes the point and walks there, whichever state is current.
    void OnNewMovePointSet(engine::Transform* movePoint);
    // With no point, back to idle; else walks to where the point stands now.
    void StartMovement();

private:
    const MoveStateData& _data;
    AnimationsController* _animationsController;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Transform> _currentMovePoint;
    engine::Subscription _newMovePoint;
    engine::Subscription _ownDeath;
};

} // namespace game
