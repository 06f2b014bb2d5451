#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/characters/AttackTarget.h"
#include "game/frame/StateMachine.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class AnimationsController;
class BossAttack;
class BossMovement;
class IAttackable;
struct FindStateData;
struct MoveStateData;

// The boss searches the sphere around it for something to attack, walks to what it found and hands it to
// the attack state on arrival; finding nothing, it searches again after a pause. The search pose is held
// while the state is current.
class BossFindState : public State {
public:
    BossFindState(StateMachine* stateMachine, const FindStateData& data, const MoveStateData& moveStateData,
                  engine::NavMeshAgent* agent, AnimationsController* animationsController, BossMovement* bossMovement,
                  BossAttack* bossAttack, IAttackable* thisAttackable);

    void EnterState() override;
    void ExitState() override;
    void UpdateState() override;

    // Logs "TRY TO FIND" and takes, of the live candidates in the order the overlap query lists them, the
    // last; never the boss itself.
    void TryToFindPlants();

private:
    const FindStateData& _findStateData;
    const MoveStateData& _moveStateData;
    AnimationsController* _animationsController;
    engine::Ref<engine::NavMeshAgent> _agent;
    BossAttack* _bossAttack;
    IAttackable* _self;
    float _repeatFindCounter = 0;
    // The target the boss walks to.
    AttackTarget _nearestAttackTarget;
    engine::Subscription _ownDeath;
};

} // namespace game
