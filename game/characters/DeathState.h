#pragma once
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "game/frame/StateMachine.h"

namespace engine {
class GameObject;
class NavMeshAgent;
} // namespace engine

namespace game {

class AnimationsController;
struct DeathStateData;

// The death of a boss or a defender: the agent is let go and switched off, the death trigger fires, and the
// character shrinks to nothing and is destroyed when the shrink ends. Final: once entered, no switch leaves
// it, so no late event or callback brings a dead character back to its other states.
class DeathState : public State {
public:
    // `data` is the kind's record (shared content, it outlives the state); the rest is the owner's.
    DeathState(StateMachine* stateMachine, const DeathStateData& data, engine::NavMeshAgent* agent,
               AnimationsController* animationsController, engine::GameObject* ownerObject);

    void EnterState() override;
    bool IsFinal() const override { return true; }

    void ScaleDown();
    void DestroyObject();

private:
    const DeathStateData& _data;
    engine::Ref<engine::NavMeshAgent> _agent;
    AnimationsController* _animationsController;
    engine::Ref<engine::GameObject> _ownerObject;
    // The shrink's owner: a state gone with its character calls nothing back.
    engine::Lifetime _life;
};

} // namespace game
