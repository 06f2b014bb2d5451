#include "game/frame/StateMachine.h"

#include "engine/core/Debug.h"

namespace game {

bool StateMachine::AddState(std::unique_ptr<State> state) {
    if (!state) return false;
    std::type_index type(typeid(*state));
    if (_states.count(type)) {
        engine::Debug::LogError(std::string("State ") + type.name() + " is already registered");
        return false;
    }
    _states.emplace(type, std::move(state));
    return true;
}

void StateMachine::SetState(std::type_index type) {
    if (CurrentState && std::type_index(typeid(*CurrentState)) == type) return;
    auto it = _states.find(type);
    if (it == _states.end()) return;
    if (CurrentState) CurrentState->ExitState();
    CurrentState = it->second.get();
    CurrentState->EnterState();
}

} // namespace game
