#include "game/frame/UpdateSystem.h"

#include "engine/content/Content.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpdateSystem);

void UpdateSystem::AddUpdatable(IUpdatable* updatable) {
    if (updatable) _updatables.push_back(updatable);
}

// Each pass walks the entries that stood when it began: one registered during a pass is first
// ticked by the next pass.
void UpdateSystem::Update() {
    const std::size_t n = _updatables.size();
    for (std::size_t i = 0; i < n; ++i) _updatables[i]->Tick();
}

void UpdateSystem::FixedUpdate() {
    const std::size_t n = _updatables.size();
    for (std::size_t i = 0; i < n; ++i) _updatables[i]->FixedTick();
}

void UpdateSystem::LateUpdate() {
    const std::size_t n = _updatables.size();
    for (std::size_t i = 0; i < n; ++i) _updatables[i]->LateTick();
}

} // namespace game
