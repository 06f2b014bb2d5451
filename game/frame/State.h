#pragma once

namespace game {

class StateMachine;

// One state of a character's machine; every operation is empty unless a state needs it.
class State {
public:
    explicit State(StateMachine* stateMachine) : _stateMachine(stateMachine) {}
    virtual ~State() = default;

    virtual void EnterState() {}
    virtual void ExitState() {}
    virtual void UpdateState() {}
    virtual void FixedUpdateState() {}
    // A final state is never left once entered (a character's death): no later switch takes it out.
    virtual bool IsFinal() const { return false; }

protected:
    StateMachine* _stateMachine;
};

} // namespace game
