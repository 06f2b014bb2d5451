#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "game/frame/StateMachine.h"

namespace engine {
class NavMeshAgent;
class Transform;
} // namespace engine

namespace game {

class AnimationsController;
class IAttackable;
struct MoveStateData;

// A defender walking to a random point of the navigation mesh near it; on arrival it searches for plants
// (FindPlantsState). A point that cannot be found on the mesh is drawn again on the next frame.
class MoveState : public State {
public:
    // Gives the agent the record's speed, turning speed, stopping distance and acceleration.
    MoveState(StateMachine* stateMachine, const MoveStateData& data, engine::NavMeshAgent* agent,
              AnimationsController* animationsController, IAttackable* thisAttackable);

    void EnterState() override;
    void UpdateState() override;

    // Draws the next walk target and sends the agent there; false when no mesh point was found near it.
    bool GetRandomNavMeshPoint();

    // The walk target, once one was found.
    bool HasTarget() const { return _hasTarget; }
    engine::Vector3 TargetPosition() const { return _targetPosition; }

private:
    const MoveStateData& _moveStateData;
    engine::Ref<engine::NavMeshAgent> _agent;
    AnimationsController* _animationsController;
    engine::Ref<engine::Transform> _agentTransform;
    engine::Vector3 _targetPosition;
    bool _hasTarget = false;
    // The target was handed to the agent (one off the mesh takes none; it is handed again once it is on).
    bool _destinationGiven = false;
    engine::Subscription _ownDeath;
};

} // namespace game
