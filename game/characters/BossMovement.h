#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class NavMeshAgent;
class Transform;
} // namespace engine

namespace game {

class StateMachine;

// The boss's move point, shared by its states: a new point sends the boss walking there at once.
class BossMovement {
public:
    BossMovement(StateMachine* stateMachine, engine::NavMeshAgent* agent);

    // Announces the point (the move state takes it and starts walking, whichever state is current), then
    // makes the move state current.
    void SetNewMovePoint(engine::Transform* movePoint);

    engine::Event<BossMovement, engine::Transform*> OnNewMovePointSet;

private:
    engine::Ref<engine::Transform> _currentMovePoint;
    StateMachine* _bossStateMachine;
    engine::Ref<engine::NavMeshAgent> _agent;
};

} // namespace game
