/*
 * Files colliders by the 4 m columns under them and answers a ray with its closest accepted hit.
 * Place copies an object's bounds from its broadphase proxy into the list of each column it
 * covers, so a moved object is found at its old place until the proxy is updated and Place runs
 * again. Cast tests the wide list, then walks the columns; both go through Visit, which filters on
 * the copied bounds before ClosestRay::Test does the exact test and lowers `best`. Each Item
 * records where its entries lie, and that record must match the lists, since updates and removals
 * look nowhere else.
 */
#include "engine/physics/detail/RayGrid.h"

#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/ShapeRaycast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::physics_detail {

namespace {

// A column's side in metres, and the span (in columns, either way) beyond which a collider counts as wide.
constexpr btScalar kColumn = 4;
constexpr int kWideSpan = 8;
// A ray that would cross more columns than this (a kilometre, say toward a collider parked far away) is left
// to the broadphase tree, whose cost does not grow with the ray's length.
constexpr int kLongestWalk = 256;
// Column numbers stay well inside 32 bits (a thousand million metres), so no key is the empty one.
constexpr btScalar kLimit = btScalar(1 << 28);
constexpr std::int64_t kEmpty = INT64_MIN;
// Bounds grow by this much when they are listed, so that a hit on a column's edge finds its collider.
constexpr btScalar kPad = btScalar(1e-3);

// Floor rather than truncation keeps columns equal in size across zero: 9 gives 2 and -0.5 gives
// -1. NaN is caught first because clamp would let it through to the integer cast, which is
// undefined for it.
int ColumnOf(btScalar v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::floor(v / kColumn), -kLimit, kLimit));
}

// x fills the high half and z the low. Going through unsigned stops a negative z from spreading
// its sign bits over x.
std::int64_t Key(int x, int z) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
                                     static_cast<std::uint32_t>(z));
}

// `mask` is the table size less one, a power of two. The low bits of the product depend on z
// alone, so the shift folds in higher bits, without which columns differing only in x would
// collide.
std::size_t Hash(std::int64_t key, std::size_t mask) {
    std::uint64_t h = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 29)) & mask;
}

// A zero component gets a large finite number, because infinity times a zero distance would be
// NaN. Bounds of -1 to 1 around the origin then span about -1e18 to 1e18, and bounds of 2 to 3
// start far beyond any fraction of the ray.
btVector3 Inverse(const btVector3& d) {
    btVector3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
    return out;
}

template <class T> T* Listed(std::vector<T>& list, std::uint32_t slot) {
    for (T& e : list)
        if (e.slot == slot) return &e;
    return nullptr;
}

// Moves the last entry into the gap, so the order of a list means nothing.
template <class T> void Erase(std::vector<T>& list, std::uint32_t slot) {
    if (T* e = Listed(list, slot)) {
        *e = list.back();
        list.pop_back();
    }
}

} // namespace

void ClosestRay::Test(const btCollisionObject& o) {
    if (!Accepts(ColliderOf(&o), mask, triggers)) return;
    btScalar fraction;
    btVector3 n;
    switch (RaycastShape(o, from, to - from, best, fraction, n)) {
    case ShapeRayResult::Hit:
        best = fraction;
        object = &o;
        normal = n;
        return;
    case ShapeRayResult::Miss:
        return;
    case ShapeRayResult::UnknownShape:
        break;
    }
    // Bullet tests the other shapes. Starting from `best` makes it report only a hit closer than
    // the one held.
    ClosestRayResult r;
    r.m_closestHitFraction = best;
    btTransform a, b;
    a.setIdentity();
    a.setOrigin(from);
    b.setIdentity();
    b.setOrigin(to);
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(&o), o.getCollisionShape(),
                                    o.getWorldTransform(), r);
    if (!r.hasHit()) return;
    best = r.m_closestHitFraction;
    object = &o;
    normal = r.normal;
}

void RayGrid::Place(const btCollisionObject& object, std::uint32_t& slot) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    if (slot == kNone) {
        if (_free.empty()) {
            slot = static_cast<std::uint32_t>(_items.size());
            _items.emplace_back();
        } else {
            slot = _free.back();
            _free.pop_back();
        }
        // A reused slot must forget its old columns and ray stamp. The fresh Item covers no
        // columns, so the code below lists it in full.
        _items[slot] = Item{};
        _items[slot].object = &object;
    }
    Entry entry;
    for (int i = 0; i < 3; ++i) {
        entry.lo[i] = proxy->m_aabbMin[i];
        entry.hi[i] = proxy->m_aabbMax[i];
    }
    entry.slot = slot;
    // The pad affects only the choice of columns, not the stored bounds: a box from x = 4.0005 to
    // 7 is listed in columns 0 and 1.
    const int x0 = ColumnOf(entry.lo[0] - kPad), z0 = ColumnOf(entry.lo[2] - kPad);
    const int x1 = ColumnOf(entry.hi[0] + kPad), z1 = ColumnOf(entry.hi[2] + kPad);
    // Columns 0 to 7 still count as narrow, 0 to 8 as wide, so an object is in at most 64 column
    // lists.
    const bool wide = x1 - x0 >= kWideSpan || z1 - z0 >= kWideSpan;
    Item& it = _items[slot];
    if (it.x1 >= it.x0 && it.wide == wide &&
        (wide || (it.x0 == x0 && it.z0 == z0 && it.x1 == x1 && it.z1 == z1))) {
        // Still in the same columns: only the bounds change.
        if (wide) {
            *Listed(_wide, slot) = entry;
        } else {
            for (int x = x0; x <= x1; ++x)
                for (int z = z0; z <= z1; ++z)
                    *Listed(*Find(x, z), slot) = entry;
        }
        return;
    }
    // Must come before the new columns are stored, as it finds the entries by the old ones.
    Unlist(slot);
    it.x0 = x0;
    it.z0 = z0;
    it.x1 = x1;
    it.z1 = z1;
    it.wide = wide;
    if (wide) {
        _wide.push_back(entry);
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            Get(x, z).push_back(entry);
    // The range of columns only grows, and wide objects leave it alone.
    if (_maxX < _minX) {
        _minX = x0, _minZ = z0, _maxX = x1, _maxZ = z1;
    } else {
        _minX = std::min(_minX, x0), _minZ = std::min(_minZ, z0);
        _maxX = std::max(_maxX, x1), _maxZ = std::max(_maxZ, z1);
    }
}

void RayGrid::Remove(std::uint32_t& slot) {
    if (slot == kNone) return;
    Unlist(slot);
    _items[slot].object = nullptr;
    _free.push_back(slot);
    slot = kNone;
}

void RayGrid::Unlist(std::uint32_t slot) {
    Item& it = _items[slot];
    if (it.x1 < it.x0) return;
    if (it.wide) {
        Erase(_wide, slot);
    } else {
        for (int x = it.x0; x <= it.x1; ++x)
            for (int z = it.z0; z <= it.z1; ++z)
                if (std::vector<Entry>* list = Find(x, z)) Erase(*list, slot);
    }
    // Marks the item as listed nowhere, so a second call does nothing and Place cannot take its
    // shortcut.
    it.x1 = it.x0 - 1;
    it.wide = false;
}

// Probing ends because the table is never full. The pointer holds only until Grow moves the lists.
std::vector<RayGrid::Entry>* RayGrid::Find(int x, int z) {
    if (_keys.empty()) return nullptr;
    const std::int64_t key = Key(x, z);
    const std::size_t mask = _keys.size() - 1;
    for (std::size_t i = Hash(key, mask);; i = (i + 1) & mask) {
        if (_keys[i] == key) return &_lists[i];
        if (_keys[i] == kEmpty) return nullptr;
    }
}

std::vector<RayGrid::Entry>& RayGrid::Get(int x, int z) {
    if (std::vector<Entry>* list = Find(x, z)) return *list;
    // With 64 places the 33rd column triggers growth, and so does the first one in an empty table.
    // The mask below must be taken afterwards.
    if (2 * (_used + 1) > _keys.size()) Grow();
    const std::int64_t key = Key(x, z);
    const std::size_t mask = _keys.size() - 1;
    std::size_t i = Hash(key, mask);
    while (_keys[i] != kEmpty)
        i = (i + 1) & mask;
    ++_used;
    _keys[i] = key;
    return _lists[i];
}

void RayGrid::Grow() {
    std::vector<std::int64_t> oldKeys = std::move(_keys);
    std::vector<std::vector<Entry>> oldLists = std::move(_lists);
    const std::size_t size = std::max<std::size_t>(64, 2 * oldKeys.size());
    _keys.assign(size, kEmpty);
    _lists.clear();
    _lists.resize(size);
    const std::size_t mask = size - 1;
    for (std::size_t k = 0; k < oldKeys.size(); ++k) {
        if (oldKeys[k] == kEmpty) continue;
        std::size_t i = Hash(oldKeys[k], mask);
        while (_keys[i] != kEmpty)
            i = (i + 1) & mask;
        _keys[i] = oldKeys[k];
        _lists[i] = std::move(oldLists[k]);
    }
}

void RayGrid::Visit(const Entry& e, ClosestRay& ray, const btVector3& inverse) {
    // The bounds first: most objects in a column lie off the ray.
    btScalar near = 0, far = ray.best;
    for (int i = 0; i < 3; ++i) {
        btScalar a = (e.lo[i] - ray.from[i]) * inverse[i], b = (e.hi[i] - ray.from[i]) * inverse[i];
        if (a > b) std::swap(a, b);
        near = std::max(near, a);
        far = std::min(far, b);
    }
    // With x running from 0 to 10, bounds of 4 to 6 span fractions 0.4 to 0.6; once `best` is 0.3
    // the object is skipped.
    if (near > far) return;
    // Once per ray, whichever columns list it.
    Item& it = _items[e.slot];
    if (it.seen == _ray) return;
    it.seen = _ray;
    ray.Test(*it.object);
}
bool RayGrid::Cast(ClosestRay& ray) {
    // Stamp 0 means never tested. When the counter wraps, old stamps could match new rays, so all
    // are cleared.
    if (++_ray == 0) {
        for (Item& it : _items)
            it.seen = 0;
        _ray = 1;
    }
    const btVector3 delta = ray.to - ray.from;
    const btVector3 inverse = Inverse(delta);
    for (const Entry& e : _wide)
        Visit(e, ray, inverse);
    if (_maxX < _minX) return true;

    // Only the part of the ray over listed columns.
    btScalar start = 0, end = ray.best;
    const int axes[2] = {0, 2};
    // The far edge of the last column is one column on: columns 0 to 2 cover 0 to 12 m.
    const int lows[2] = {_minX, _minZ}, highs[2] = {_maxX + 1, _maxZ + 1};
    for (int k = 0; k < 2; ++k) {
        const int i = axes[k];
        btScalar a = (lows[k] * kColumn - ray.from[i]) * inverse[i];
        btScalar b = (highs[k] * kColumn - ray.from[i]) * inverse[i];
        if (a > b) std::swap(a, b);
        start = std::max(start, a);
        end = std::min(end, b);
    }
    if (start > end) return true;

    // Column by column from where the ray comes over the listed ones.
    int x = std::clamp(ColumnOf(ray.from.x() + delta.x() * start), _minX, _maxX);
    // The clamp matters at the far edge: a ray coming over column 2 from above enters at 12 m,
    // which is column 3 by number.
    int z = std::clamp(ColumnOf(ray.from.z() + delta.z() * start), _minZ, _maxZ);
    const int lastX = std::clamp(ColumnOf(ray.from.x() + delta.x() * end), _minX, _maxX);
    const int lastZ = std::clamp(ColumnOf(ray.from.z() + delta.z() * end), _minZ, _maxZ);
    // Each step changes one axis by one, so the sum is the number of steps. Hits on the wide list
    // stay in `ray` even when this gives up.
    if (std::abs(lastX - x) + std::abs(lastZ - z) > kLongestWalk) return false;
    const int stepX = delta.x() > 0 ? 1 : -1, stepZ = delta.z() > 0 ? 1 : -1;
    // Fractions at which the ray crosses into the next column along x and along z, and between crossings.
    btScalar nextX = ((x + (delta.x() > 0 ? 1 : 0)) * kColumn - ray.from.x()) * inverse.x();
    // From z = 9 with a delta of 10, the next edge is at 12 m, fraction 0.3; with -10 it is at 8
    // m, fraction 0.1.
    btScalar nextZ = ((z + (delta.z() > 0 ? 1 : 0)) * kColumn - ray.from.z()) * inverse.z();
    const btScalar acrossX = kColumn * std::fabs(inverse.x()), acrossZ = kColumn * std::fabs(inverse.z());
    // Without a move along x the product above could be hugely negative and win each comparison
    // below. A vertical ray leaves after its one column.
    if (delta.x() == 0) nextX = BT_LARGE_FLOAT;
    if (delta.z() == 0) nextZ = BT_LARGE_FLOAT;
    btScalar entered = start;
    // `ray.best` is read afresh for each column. One hit does not end the walk, since an object
    // spanning columns may be hit further along than the next column's start.
    while (entered <= ray.best && entered <= end && x >= _minX && x <= _maxX && z >= _minZ && z <= _maxZ) {
        if (const std::vector<Entry>* list = Find(x, z))
            for (const Entry& e : *list)
                Visit(e, ray, inverse);
        if (nextX < nextZ) {
            entered = nextX;
            nextX += acrossX;
            x += stepX;
        } else {
            entered = nextZ;
            nextZ += acrossZ;
            z += stepZ;
        }
    }
    return true;
}

} // namespace engine::physics_detail
