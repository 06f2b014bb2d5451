#pragma once

namespace game {

// A plain object ticked each physics step by the tick loop.
class IFixedUpdatable {
public:
    virtual ~IFixedUpdatable() = default;
    virtual void FixedTick() = 0;
};

} // namespace game
