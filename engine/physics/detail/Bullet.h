#pragma once
// Private to engine/physics: the Bullet side of colliders and of the world. Nothing outside includes it.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/RayGrid.h"
#include "engine/scene/Transform.h"

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// A collider's size after the lossy scale.
struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 halfExtents;          // box
    float radius = 0;             // sphere, capsule
    float cylinderHalfHeight = 0; // capsule: half the straight part
};
ScaledShape ScaleShape(const ColliderShape& shape, Vector3 lossyScale);
std::unique_ptr<btConvexShape> MakeShape(const ScaledShape& shape, float inflate = 0);
// Gives the shape this size: the same Bullet shape resized in place when it is of the kind, a new one
// otherwise (or when there is none).
void ResizeShape(std::unique_ptr<btConvexShape>& inOutShape, const ScaledShape& shape);
// Where the shape's centre goes for a transform's placement.
btTransform PlaceShape(const ColliderShape& shape, Vector3 position, Quaternion rotation, Vector3 lossyScale);

struct Body {
    btCollisionObject object;
    std::unique_ptr<btConvexShape> shape;
    // The inputs the placement was last computed from.
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    ColliderShape desc;
    bool built = false;
    // Its handle in the world's ray grid.
    std::uint32_t gridSlot = RayGrid::kNone;
};

// The closest hit of a ray and the world-space normal there; which objects count is the subclass's filter.
struct ClosestRayResult : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

inline Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}
// In a world and not destroyed: what queries, sweeps and triggers may see.
inline bool Live(const Collider* c) {
    return c && c->InWorld() && !c->IsDestroyed();
}
inline bool InMask(const Collider* c, int layerMask) {
    int layer = c->gameObject().layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}
// What a query with this mask and trigger choice may return.
inline bool Accepts(const Collider* c, int layerMask, bool hitTriggers) {
    return Live(c) && (hitTriggers || !c->isTrigger()) && InMask(c, layerMask);
}

} // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
    // Bullet's default pools (4,096 contact manifolds and as many pair algorithms, 4.4 MB) are sized for a
    // simulation; here a query or trigger test holds a pair's few at a time, and the dispatcher takes
    // more from the heap should a pool run dry.
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 16;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
        return info;
    }
    btDefaultCollisionConfiguration config{SmallPools()};
    btCollisionDispatcher dispatcher{&config};
    // Nothing reads Bullet's pair cache (triggers test their own contacts), so keep none.
    btNullPairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    // Registered colliders in registration order (serial).
    struct Entry {
        Collider* collider;
        const Transform* transform;
    };
    std::vector<Entry> colliders;
    struct Pair {
        Collider* a;
        Collider* b;
        std::uint64_t sa, sb; // serials, sa < sb
        bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
        bool operator==(const Pair& o) const { return sa == o.sa && sb == o.sb; }
    };
    // Overlapping trigger pairs as of the last step, sorted.
    std::vector<Pair> pairs;
    // Lists that queries and steps fill and empty again, kept so that they allocate nothing once grown.
    // (Trigger calls run while `exits` and `enters` are read: nothing they may call uses those two.)
    std::vector<Collider*> found;
    std::vector<const btCollisionObject*> candidates;
    std::vector<Pair> now, exits, enters;
    // The scene whose moved transforms the syncs take, and the list they take them into.
    Scene* scene = nullptr;
    std::vector<Transform*> moved;
    // The registered trigger colliders, in no particular order.
    std::vector<Collider*> triggers;
    // Adds and removals since the broadphase tree was last rebuilt.
    int treeChanges = 0;
    // Ray casts find their candidates here rather than in the broadphase tree.
    physics_detail::RayGrid rayGrid;
};

} // namespace engine
