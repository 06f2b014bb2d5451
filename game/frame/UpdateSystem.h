#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/frame/IUpdatable.h"

namespace game {

// The game's own update loop: forwards the engine's three ticks to the registered plain objects in
// registration order. Registration only; the owner of the objects keeps them alive for the scene.
class UpdateSystem : public engine::Component {
public:
    void AddUpdatable(IUpdatable* updatable);
    std::size_t Count() const { return _updatables.size(); }

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    std::vector<IUpdatable*> _updatables;
};

} // namespace game
