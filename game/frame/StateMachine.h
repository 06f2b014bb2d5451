#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "game/frame/State.h"

namespace game {

// Holds one state per concrete class; switching names the class and takes effect at once.
class StateMachine {
public:
    // Registers under the state's own concrete class. A second state of a registered class is
    // refused with an error line; the first stays.
    bool AddState(std::unique_ptr<State> state);

    // Does nothing when T is current (exactly) or not registered, or the current state is final;
    // otherwise exits the current state and enters T's.
    template <class T>
    void SetState() {
        SetState(std::type_index(typeid(T)));
    }
    void SetState(std::type_index type);

    void UpdateCurrentState() {
        if (CurrentState) CurrentState->UpdateState();
    }
    void FixedUpdateCurrentState() {
        if (CurrentState) CurrentState->FixedUpdateState();
    }

    // A final state is current: the machine will never switch again.
    bool InFinalState() const { return CurrentState && CurrentState->IsFinal(); }

    template <class T>
    T* GetState() const {
        auto it = _states.find(std::type_index(typeid(T)));
        return it == _states.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    State* CurrentState = nullptr;

private:
    std::unordered_map<std::type_index, std::unique_ptr<State>> _states;
};

} // namespace game
