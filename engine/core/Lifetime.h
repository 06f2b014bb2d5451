#pragma once
#include <memory>

namespace engine {

class LifeWatch;

// Held by anything that callbacks, waits, tweens and handles may outlive. Ending it (or destroying
// its holder) makes every watch of it report "gone".
//
// The shared flag is made by the first watch: most scene objects and components are never watched, and
// a scene holds tens of thousands of them.
class Lifetime {
public:
    Lifetime() = default;
    ~Lifetime() {
        if (_alive) *_alive = false;
    }
    // A copied or moved-from holder gets a life of its own: watches follow the original object.
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    void End() {
        if (!_alive) _alive = Ended();
        else *_alive = false;
    }
    // Ends this life and starts the next: earlier watches report "gone", new ones follow the new life.
    void Renew() {
        if (_alive) *_alive = false;
        _alive.reset();
    }
    bool Alive() const { return !_alive || *_alive; }
    LifeWatch Watch() const;

private:
    friend class LifeWatch;
    // One flag shared by every lifetime that ended unwatched.
    static const std::shared_ptr<bool>& Ended() {
        static const std::shared_ptr<bool> ended = std::make_shared<bool>(false);
        return ended;
    }
    mutable std::shared_ptr<bool> _alive;
};

// A weak view of a Lifetime. A default-constructed watch belongs to nobody and is always alive,
// so callbacks without an owner run until cancelled.
class LifeWatch {
public:
    LifeWatch() = default;
    bool Alive() const {
        if (!_bound) return true;
        auto p = _alive.lock();
        return p && *p;
    }
    bool Bound() const { return _bound; }

private:
    friend class Lifetime;
    explicit LifeWatch(const std::shared_ptr<bool>& alive) : _alive(alive), _bound(true) {}
    std::weak_ptr<bool> _alive;
    bool _bound = false;
};

inline LifeWatch Lifetime::Watch() const {
    if (!_alive) _alive = std::make_shared<bool>(true);
    return LifeWatch(_alive);
}

} // namespace engine
