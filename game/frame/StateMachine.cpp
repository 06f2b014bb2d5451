/*
 * Keeps the states keyed by their concrete class and switches between them by that key. AddState
 * takes ownership, while CurrentState merely points into the map and starts out null.
 */
#include "game/frame/StateMachine.h"

#include "engine/core/Debug.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>

namespace game {
namespace {

// The class name as written in the code, not as the compiler mangles it.
std::string ClassName(const std::type_index& type) {
    // The demangled text is allocated with malloc, hence free as the deleter; if demangling fails,
    // the raw name is returned.
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

bool StateMachine::AddState(std::unique_ptr<State> state) {
    if (!state) return false;
    std::type_index type(typeid(*state));
    if (_states.count(type)) {
        engine::Debug::LogError("State " + ClassName(type) + " is already registered");
        return false;
    }
    _states.emplace(type, std::move(state));
    return true;
}

void StateMachine::SetState(std::type_index type) {
    if (CurrentState && (CurrentState->IsFinal() || std::type_index(typeid(*CurrentState)) == type)) return;
    auto it = _states.find(type);
    if (it == _states.end()) return;
    if (CurrentState) CurrentState->ExitState();
    // Set before EnterState, so a SetState made from inside it exits the new state, not the old
    // one.
    CurrentState = it->second.get();
    CurrentState->EnterState();
}

} // namespace game
