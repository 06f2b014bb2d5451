#pragma once

namespace game {

// A plain object ticked after each frame by the tick loop.
class ILateUpdatable {
public:
    virtual ~ILateUpdatable() = default;
    virtual void LateTick() = 0;
};

} // namespace game
