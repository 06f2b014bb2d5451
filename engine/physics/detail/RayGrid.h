#pragma once
// Private to engine/physics: the ground plan of the collision world in square columns, for ray casts.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

// The closest accepted hit of one ray so far, along the segment from `from` (fraction 0) to `to` (1).
struct ClosestRay {
    btVector3 from, to;
    int mask;
    bool triggers;
    btScalar best = 1;
    const btCollisionObject* object = nullptr;
    btVector3 normal{0, 0, 0};

    // Tests one object, if the layer mask and the trigger choice let the ray see it.
    void Test(const btCollisionObject& o);
};

// Each collider is listed in the columns (square cells of the x-z plane) its bounds cover. A ray visits the
// columns along its path, near to far, and stops at the first one that begins beyond its closest hit, so
// its cost follows what lies near its path rather than how many colliders the level holds. Colliders wider
// than a few columns (a floor) are kept on one list that every ray tests first; they usually end it early.
class RayGrid {
public:
    static constexpr std::uint32_t kNone = ~0u;

    // Lists `object` where its broadphase bounds now lie; `slot` is the object's handle here (kNone when it
    // is not listed yet).
    void Place(const btCollisionObject& object, std::uint32_t& slot);
    void Remove(std::uint32_t& slot);
    // Tests every listed object that the segment may reach before `ray.best`. False when the segment is
    // too long for a walk of the columns: the caller then tests what the broadphase tree finds along it.
    bool Cast(ClosestRay& ray);

private:
    // An object as a column lists it: its bounds beside its slot, so that a ray passes over most objects
    // without looking further.
    struct Entry {
        float lo[3], hi[3];
        std::uint32_t slot;
    };
    struct Item {
        const btCollisionObject* object = nullptr;
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1; // columns covered; none while x1 < x0
        bool wide = false;
        std::uint32_t seen = 0; // the last ray that tested it
    };

    void Unlist(std::uint32_t slot);
    // The list of a column, or null.
    std::vector<Entry>* Find(int x, int z);
    std::vector<Entry>& Get(int x, int z);
    void Grow();
    void Visit(const Entry& e, ClosestRay& ray, const btVector3& inverse);

    std::vector<Item> _items;
    std::vector<std::uint32_t> _free;
    std::vector<Entry> _wide;
    // Open addressing over the column keys, a power of two in size, at most half full; a column's list
    // sits at the same index. Columns are never removed.
    std::vector<std::int64_t> _keys;
    std::vector<std::vector<Entry>> _lists;
    std::size_t _used = 0;
    // Columns that ever held an item.
    int _minX = 0, _minZ = 0, _maxX = -1, _maxZ = -1;
    std::uint32_t _ray = 0;
};

} // namespace engine::physics_detail
