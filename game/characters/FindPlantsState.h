#pragma once
#include "engine/core/Ref.h"
#include "game/frame/StateMachine.h"

namespace engine {
class Transform;
}

namespace game {

class AnimationsController;
class DefenderPlantsFinder;
class PlantSeedBase;
struct FindPlantsStateData;

// A defender searching for a plant to tend: the search animation plays, and when it ends the first growing
// plant in range that nobody tends or waters is taken (FollowPlantState); with none, the defender waits
// (IdleState). A search that ends after the defender has left this state (a boss came) is dropped.
class FindPlantsState : public State {
public:
    FindPlantsState(StateMachine* stateMachine, const FindPlantsStateData& data, DefenderPlantsFinder* plantsFinder,
                    AnimationsController* controller, engine::Transform* botTransform);

    void EnterState() override;
    void ExitState() override;

    // A plant the search may take: growing, not harvested, not watered and not tended by any defender.
    static bool IsFree(const PlantSeedBase& plant);

private:
    void OnFindingComplete(unsigned search);

    const FindPlantsStateData& _data;
    engine::Ref<engine::Transform> _botTransform;
    AnimationsController* _animationsController;
    DefenderPlantsFinder* _plantsFinder;
    // Counts the searches begun; only the last one, while the state lasts, is acted on.
    unsigned _search = 0;
};

} // namespace game
