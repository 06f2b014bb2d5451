#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/frame/StateMachine.h"

namespace game {

class AnimationsController;
class DefenderPlantsFinder;
class PlantSeedBase;
struct GrowPlantStateData;

// A defender standing by its plant, giving it its growth multiplier every frame. When the plant ripens, is
// harvested, dug up or dies the defender goes idle; whenever it leaves this state the plant gets its own
// growth speed back and is free for other defenders.
class GrowPlantState : public State {
public:
    GrowPlantState(StateMachine* stateMachine, const GrowPlantStateData& data, AnimationsController* controller,
                   DefenderPlantsFinder* plantsFinder);

    void EnterState() override;
    void ExitState() override;
    void UpdateState() override;

    // The plant held left (ripe, harvested, removed, dead): a defender walking to it or tending it goes idle.
    void ForbidPlant();
    // Gives the plant back its own speed if this defender boosted it, and lets it go.
    void ReleasePlant();

private:
    const GrowPlantStateData& _data;
    DefenderPlantsFinder* _plantsFinder;
    AnimationsController* _animationsController;
    // The plant given the multiplier, while it is.
    engine::Ref<PlantSeedBase> _boosted;
    engine::Subscription _plantLeft;
};

} // namespace game
