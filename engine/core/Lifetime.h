#pragma once
#include <cstdint>

namespace engine {

class LifeWatch;

namespace life_detail {
// The generation of every lifetime slot. Slot 0 is "no slot" (always alive), slot 1 "ended" (its generation
// is 1, while the watches of it hold 0). A watched lifetime takes a slot of its own; ending it bumps the
// slot's generation and frees the slot for a later lifetime. Constant-initialised, so it is there before
// any static object is built and after every one is gone.
inline constinit std::uint32_t initialGenerations[2] = {0, 1};
inline constinit std::uint32_t* generations = initialGenerations;
constexpr std::uint32_t kNoSlot = 0, kEndedSlot = 1;
std::uint32_t TakeSlot(std::uint32_t& outGeneration);
void FreeSlot(std::uint32_t slot);
} // namespace life_detail

// Held by anything that callbacks, waits, tweens and handles may outlive. Ending it (or destroying
// its holder) makes every watch of it report "gone".
//
// A watch is a small value (a slot of one table and the generation it saw there), so reading it is a load
// and a compare, with no reference count to bump; the slot is taken by the first watch, since most scene
// objects and components are never watched. Lifetimes and watches belong to the main thread.
class Lifetime {
public:
    Lifetime() = default;
    ~Lifetime() { Release(); }
    // A copied or moved-from holder gets a life of its own: watches follow the original object.
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    void End() {
        Release();
        _slot = life_detail::kEndedSlot;
        _generation = 0;
    }
    // Ends this life and starts the next: earlier watches report "gone", new ones follow the new life.
    void Renew() {
        Release();
        _slot = life_detail::kNoSlot;
        _generation = 0;
    }
    bool Alive() const { return life_detail::generations[_slot] == _generation; }
    LifeWatch Watch() const;

private:
    void Release() {
        if (_slot > life_detail::kEndedSlot) life_detail::FreeSlot(_slot);
    }
    mutable std::uint32_t _slot = life_detail::kNoSlot;
    mutable std::uint32_t _generation = 0;
};

// A weak view of a Lifetime. A default-constructed watch belongs to nobody and is always alive,
// so callbacks without an owner run until cancelled.
class LifeWatch {
public:
    LifeWatch() = default;
    bool Alive() const { return life_detail::generations[_slot] == _generation; }
    bool Bound() const { return _slot != life_detail::kNoSlot; }

private:
    friend class Lifetime;
    LifeWatch(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}
    std::uint32_t _slot = life_detail::kNoSlot;
    std::uint32_t _generation = 0;
};

inline LifeWatch Lifetime::Watch() const {
    if (_slot == life_detail::kNoSlot) _slot = life_detail::TakeSlot(_generation);
    return LifeWatch(_slot, _generation);
}

} // namespace engine
