#pragma once
#include "engine/core/Ref.h"
#include "game/frame/StateMachine.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class AnimationsController;
class DefenderPlantsFinder;
struct MoveStateData;

// A defender walking to the plant it took; on arrival it tends it (GrowPlantState). Leaving for anything
// else (a boss came, the plant left) lets the plant go.
class FollowPlantState : public State {
public:
    FollowPlantState(StateMachine* stateMachine, const MoveStateData& data, engine::NavMeshAgent* agent,
                     AnimationsController* animationsController, DefenderPlantsFinder* plantsFinder);

    void UpdateState() override;
    void ExitState() override;

private:
    const MoveStateData& _data;
    AnimationsController* _animationsController;
    engine::Ref<engine::NavMeshAgent> _agent;
    DefenderPlantsFinder* _plantsFinder;
    // Set while switching to the grow state, which keeps the plant.
    bool _arrived = false;
};

} // namespace game
