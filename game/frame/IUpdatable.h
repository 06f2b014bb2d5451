#pragma once
#include "game/frame/IFixedUpdatable.h"
#include "game/frame/ILateUpdatable.h"

namespace game {

// A plain object ticked each frame; only these can be registered, so each has all three ticks.
class IUpdatable : public IFixedUpdatable, public ILateUpdatable {
public:
    virtual void Tick() = 0;
};

} // namespace game
