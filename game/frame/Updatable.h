#pragma once

namespace game {

// A plain object ticked each physics step by the tick loop.
class IFixedUpdatable {
public:
    virtual ~IFixedUpdatable() = default;
    virtual void FixedTick() = 0;
};

// A plain object ticked after each frame by the tick loop.
class ILateUpdatable {
public:
    virtual ~ILateUpdatable() = default;
    virtual void LateTick() = 0;
};

// A plain object ticked each frame; only these can be registered, so each has all three ticks.
class IUpdatable : public IFixedUpdatable, public ILateUpdatable {
public:
    virtual void Tick() = 0;
};

} // namespace game
