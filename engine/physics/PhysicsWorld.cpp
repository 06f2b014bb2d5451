/*
 * Keeps each enabled collider registered in one collision world, mirrors it into Bullet, and
 * answers ray and sphere queries and trigger events from there. A collider joins through Add and
 * is placed by Sync, which turns its unscaled shape and its transform into a Bullet shape and
 * pose; SyncTransforms repeats this for transforms that moved. Queries sync first if allowed, let
 * the grid or the broadphase tree narrow the candidates, then test those. Run compares this step's
 * overlapping pairs with the last step's to find exits and enters. The result lists live in Impl
 * and are reused, so their contents last only until the next use.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/Engine.h"
#include "engine/content/Codecs.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/ShapeOverlap.h"
#include "engine/scene/WorldExtent.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace physics_detail;

namespace {

// Starts at 1, which leaves 0 free to mean that a collider has not joined a world yet. The counter
// is shared by the worlds of all engines.
std::uint64_t NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A shape centred inside the world's extent and no larger than it, with a rotation that is a number.
bool InsideWorld(const ScaledShape& shape, const btTransform& placed) {
    // A NaN or infinity in the transform's rotation shows up in these four components, and would
    // otherwise go on into the bounds.
    const btQuaternion r = placed.getRotation();
    if (!std::isfinite(r.x()) || !std::isfinite(r.y()) || !std::isfinite(r.z()) || !std::isfinite(r.w()))
        return false;
    // One maximum serves all the kinds: a box is measured by its longest half side, a sphere by
    // its radius, and a capsule by half its end to end height. A capsule of radius 0.5 and
    // cylinder half height 1 reaches 1.5.
    float reach = std::max({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z,
                            shape.radius + shape.cylinderHalfHeight});
    return WorldExtent::Contains(FromBt(placed.getOrigin())) && WorldExtent::Contains(reach);
}

// Rebuilding the broadphase tree after many adds keeps queries quick; cheap next to the adds themselves.
constexpr int kTreeRebuildChanges = 64;

} // namespace

// ---- shapes ---------------------------------------------------------------------------------------------

namespace physics_detail {

// Signs are dropped from both size and scale, so a mirrored object gets the same volume as an
// unmirrored one. The lower limit kMin keeps a zero size or scale from producing a shape without
// thickness: a box of size 1 at scale 0 gets half extents of 0.0001.
ScaledShape ScaleShape(const ColliderShape& shape, Vector3 s) {
    constexpr float kMin = 1e-4f;
    Vector3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    ScaledShape out;
    out.kind = shape.kind;
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        out.halfExtents = {std::max(kMin, std::fabs(shape.dims.x) * a.x * 0.5f),
                           std::max(kMin, std::fabs(shape.dims.y) * a.y * 0.5f),
                           std::max(kMin, std::fabs(shape.dims.z) * a.z * 0.5f)};
        break;
    case ColliderShape::Kind::Sphere:
        out.radius = std::max(kMin, std::fabs(shape.dims.x) * std::max({a.x, a.y, a.z}));
        break;
    case ColliderShape::Kind::Capsule: {
        out.radius = std::max(kMin, std::fabs(shape.dims.x) * std::max(a.x, a.z));
        float height = std::fabs(shape.dims.y) * a.y;
        // What is left of the half height once the round cap is taken off. Radius 0.5 and height 2
        // at scale (1, 1, 1) give 1 - 0.5 = 0.5; at scale (2, 1, 1) the radius becomes 1, nothing
        // is left, and the capsule is a sphere.
        out.cylinderHalfHeight = std::max(0.0f, height * 0.5f - out.radius);
        break;
    }
    }
    return out;
}

namespace {

// The margin rounds a box's corners in Bullet's own tests; keep it small next to the box.
float BoxMargin(Vector3 halfExtents) {
    // Half extents of 1 give the cap of 0.04; a box whose thinnest half extent is 0.1 gets 0.02.
    // Above a thinnest half extent of 0.2 the cap applies.
    return std::min(0.04f, 0.2f * std::min({halfExtents.x, halfExtents.y, halfExtents.z}));
}

} // namespace

// The inflate distance widens the radius of spheres and capsules; a box is built at its own size
// whatever is passed.
std::unique_ptr<btConvexShape> MakeShape(const ScaledShape& s, float inflate) {
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
        // Bullet's box takes the margin out of its stored dimensions, so changing it here leaves
        // the outer size as it was.
        box->setMargin(BoxMargin(s.halfExtents));
        return box;
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(s.radius + inflate);
    case ColliderShape::Kind::Capsule:
        // Bullet wants the distance between the centres of the two caps, not the end to end
        // height, hence twice the cylinder half height.
        return std::make_unique<btCapsuleShape>(s.radius + inflate, 2.0f * s.cylinderHalfHeight);
    }
    return nullptr;
}

// Edits the shape in place while its kind stays the same, which avoids an allocation on each
// resize. Otherwise the old shape is freed and replaced, so the caller must hand the new pointer
// to its collision object before that object is used again, as Sync does.
void ResizeShape(std::unique_ptr<btConvexShape>& inOutShape, const ScaledShape& s) {
    btConvexShape* shape = inOutShape.get();
    const int type = !shape                                     ? -1
                     : s.kind == ColliderShape::Kind::Box       ? BOX_SHAPE_PROXYTYPE
                     : s.kind == ColliderShape::Kind::Sphere    ? SPHERE_SHAPE_PROXYTYPE
                                                                : CAPSULE_SHAPE_PROXYTYPE;
    if (!shape || shape->getShapeType() != type) {
        inOutShape = MakeShape(s);
        return;
    }
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        auto* box = static_cast<btBoxShape*>(shape);
        const float margin = BoxMargin(s.halfExtents);
        // The margin has to be set before the dimensions: setMargin recomputes the stored
        // dimensions from the old margin, and would shift new ones written earlier. For a half
        // extent of 1 the margin is 0.04 and the stored value ends up as 0.96.
        box->setMargin(margin);
        // The dimensions are kept inside the margin: the box's extent is the two together.
        box->setImplicitShapeDimensions(ToBt(s.halfExtents) - btVector3(margin, margin, margin));
        break;
    }
    case ColliderShape::Kind::Sphere:
        // Sets the margin as well, since a Bullet sphere's margin is its radius.
        static_cast<btSphereShape*>(shape)->setUnscaledRadius(s.radius);
        break;
    case ColliderShape::Kind::Capsule: {
        // Up along y; a capsule's margin is its radius, which btCapsuleShape::setMargin leaves alone.
        auto* capsule = static_cast<btCapsuleShape*>(shape);
        capsule->setImplicitShapeDimensions(btVector3(s.radius, s.cylinderHalfHeight, s.radius));
        capsule->btConvexInternalShape::setMargin(s.radius);
        break;
    }
    }
}

// The centre offset is scaled per axis before it is rotated. An upright shape ignores the rotation
// for its offset as well as for its axis: with centre (0, 1, 0), scale (1, 2, 1) and position (5,
// 0, 0) it sits at (5, 2, 0) however the object is turned.
btTransform PlaceShape(const ColliderShape& shape, Vector3 p, Quaternion q, Vector3 s) {
    btTransform t;
    Vector3 offset = Vector3::Scale(s, shape.center);
    if (shape.upright) {
        t.setIdentity();
        t.setOrigin(ToBt(p + offset));
    } else {
        t.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
        t.setOrigin(ToBt(p + q * offset));
    }
    return t;
}

} // namespace physics_detail

// ---- colliders ------------------------------------------------------------------------------------------

Collider::Collider() = default;

// By now the derived part is gone and Shape() is pure virtual, so nothing that Remove calls may
// ask for the shape.
Collider::~Collider() {
    if (_world) _world->Remove(*this);
}

void Collider::SetCenter(Vector3 value) {
    _center = value;
    ShapeChanged();
}

// The world's trigger list has to match the flag, and the early return keeps a collider from being
// listed twice. Pairs are not touched here: when a zone becomes solid, its pairs are no longer
// found at the next step and end with an exit, unless the other side is a trigger too.
void Collider::SetIsTrigger(bool value) {
    value = value && _canBeTrigger;
    if (value == _isTrigger) return;
    _isTrigger = value;
    if (!_world) return;
    if (value) _world->_impl->triggers.push_back(this);
    else std::erase(_world->_impl->triggers, this);
}

// Outside a world there is nothing to update, because Add has the shape built from the current
// values.
void Collider::ShapeChanged() {
    if (_world) _world->Sync(*this);
}

// Without a world to join, the collider stays unregistered and InWorld() is false.
void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->Add(*this);
}

// Uses the world the collider joined, not the current one. If that world has been destroyed, its
// destructor has already cleared the pointer.
void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

void Collider::DeclareFields(Fields<Collider>& f) {
    f.Field("isTrigger", &Collider::_isTrigger, false).Field("center", &Collider::_center, Vector3::zero());
}

ColliderShape BoxCollider::Shape() const {
    return {ColliderShape::Kind::Box, false, _center, _size};
}
void BoxCollider::DeclareFields(Fields<BoxCollider>& f) {
    f.Inherit<Collider>().Field("size", &BoxCollider::_size, Vector3::one());
}

ColliderShape SphereCollider::Shape() const {
    // The radius travels in x; ScaleShape does not read y and z for a sphere.
    return {ColliderShape::Kind::Sphere, false, _center, {_radius, 0, 0}};
}
void SphereCollider::DeclareFields(Fields<SphereCollider>& f) {
    f.Inherit<Collider>().Field("radius", &SphereCollider::_radius, 0.5f);
}

ColliderShape CapsuleCollider::Shape() const {
    return {ColliderShape::Kind::Capsule, false, _center, {_radius, _height, 0}};
}
void CapsuleCollider::DeclareFields(Fields<CapsuleCollider>& f) {
    // CapsuleShapedCollider declares no fields of its own, so its radius and height are listed
    // here and the chain goes straight to Collider.
    f.Inherit<Collider>()
        .Field("radius", &CapsuleCollider::_radius, 0.5f)
        .Field("height", &CapsuleCollider::_height, 2.0f);
}

ENGINE_REGISTER_COMPONENT(BoxCollider);
ENGINE_REGISTER_COMPONENT(SphereCollider);
ENGINE_REGISTER_COMPONENT(CapsuleCollider);

// ---- the world ------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
    // Dereferences the current engine, so one must be current when the world is built.
    _impl->scene = &Engine::Current()->scene();
    // Moved proxies are not paired (there is no pair cache to fill).
    _impl->broadphase.m_deferedcollide = true;
}

// Colliders can outlive the world and they own their bodies, so each is detached here. With _world
// null, their later OnDisable and destructor do nothing, and they can join another world.
PhysicsWorld::~PhysicsWorld() {
    for (auto& e : _impl->colliders) {
        if (e.collider->_body->object.getBroadphaseHandle())
            _impl->world.removeCollisionObject(&e.collider->_body->object);
        // Reset by hand instead of through the grid, so that the body does not carry a slot of
        // this grid into another world.
        e.collider->_body->gridSlot = RayGrid::kNone;
        e.collider->transform().Unfollow();
        e.collider->_world = nullptr;
    }
    _impl->colliders.clear();
}

// Includes colliders that are registered but kept out of Bullet's world because they lie outside
// its extent.
std::size_t PhysicsWorld::ColliderCount() const {
    return _impl->colliders.size();
}
std::size_t PhysicsWorld::TriggerPairCount() const {
    return _impl->pairs.size();
}

// Registers a collider; adding one that is already in a world does nothing. The serial and the
// body survive a Remove, so a collider that is disabled and enabled again keeps its place in the
// query order.
void PhysicsWorld::Add(Collider& c) {
    if (c._world) return;
    if (c._serial == 0) c._serial = NextSerial();
    if (!c._body) {
        c._body = std::make_unique<Body>();
        c._body->object.setUserPointer(&c);
    }
    // Makes Sync apply the size again, even if it equals the one remembered from an earlier stay.
    c._body->built = false;
    c._world = this;
    c.transform().Follow();
    // Joins Bullet's world there, when its place lies inside the world.
    Sync(c);
    auto& list = _impl->colliders;
    // A returning collider may belong in the middle: with serials 1, 3 and 4 listed, number 2 goes
    // between 1 and 3.
    auto at = std::lower_bound(list.begin(), list.end(), c._serial,
                               [](const Impl::Entry& x, std::uint64_t s) { return x.collider->_serial < s; });
    list.insert(at, Impl::Entry{&c, &c.transform()});
    if (c.isTrigger()) _impl->triggers.push_back(&c);
    ++_impl->treeChanges;
}

// Undoes Add, including its Follow. Trigger handlers may get here in the middle of Run; that works
// because Run sends from its own exit and enter lists, while the pairs erased here are how it
// learns that an enter is no longer due.
void PhysicsWorld::Remove(Collider& c) {
    if (c._world != this) return;
    Leave(c);
    std::erase_if(_impl->colliders, [&c](const Impl::Entry& e) { return e.collider == &c; });
    std::erase_if(_impl->pairs, [&c](const Impl::Pair& p) { return p.a == &c || p.b == &c; });
    if (c.isTrigger()) std::erase(_impl->triggers, &c);
    c.transform().Unfollow();
    c._world = nullptr;
    ++_impl->treeChanges;
}

// Compares the collider with what its body remembers and does only the work needed: nothing if all
// is equal, a new pose if it moved, a new shape if its size or scale changed.
void PhysicsWorld::Sync(Collider& c) {
    Body& b = *c._body;
    const Transform& t = c.transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    Vector3 s = t.lossyScale();
    ColliderShape desc = c.Shape();
    const bool joined = b.object.getBroadphaseHandle() != nullptr;
    bool resized = !b.built || !(s == b.scale) || !(desc == b.desc);
    // A collider that is out of Bullet's world never stops here, so each Sync tries again to bring
    // it in.
    if (joined && !resized && p == b.position && q == b.rotation) return;
    ScaledShape scaled = ScaleShape(desc, s);
    btTransform placed = PlaceShape(desc, p, q, s);
    // Bounds worked out from a place outside the world overflow and corrupt the broadphase tree: such a
    // collider stays out of Bullet's world (no query, sweep or trigger sees it) until it comes back inside.
    if (!InsideWorld(scaled, placed)) {
        // The remembered size is left alone, so it still describes the body's shape and a change
        // made while outside is noticed on the return.
        Leave(c);
        return;
    }
    if (resized) {
        ResizeShape(b.shape, scaled);
        b.object.setCollisionShape(b.shape.get());
    }
    b.object.setWorldTransform(placed);
    b.position = p;
    b.rotation = q;
    b.scale = s;
    b.desc = desc;
    b.built = true;
    if (joined) {
        // Must follow the new shape and pose, since the bounds are computed from both.
        _impl->world.updateSingleAabb(&b.object);
    } else {
        // Its bounds are computed as it joins.
        _impl->world.addCollisionObject(&b.object);
        ++_impl->treeChanges;
    }
    // Reached both on joining and on moving, so the ray grid follows the same changes as Bullet's
    // world.
    _impl->rayGrid.Place(b.object, b.gridSlot);
}

void PhysicsWorld::Leave(Collider& c) {
    Body& b = *c._body;
    // The broadphase handle tells whether the body is in Bullet's world. Removal clears it, so a
    // second call does nothing.
    if (!b.object.getBroadphaseHandle()) return;
    _impl->world.removeCollisionObject(&b.object);
    _impl->rayGrid.Remove(b.gridSlot);
    ++_impl->treeChanges;
}

void PhysicsWorld::SyncTransforms() {
    // Only colliders whose transforms moved since the last sync are read again.
    std::vector<Transform*>& moved = _impl->moved;
    _impl->scene->TakeMoved(moved);
    for (Transform* t : moved) {
        if (!t) continue;
        // One object can carry several colliders, and each is placed again. Those that are
        // disabled have no world and are skipped.
        for (const auto& component : t->gameObject().components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->_world == this) Sync(*c);
    }
    // Changes add up between syncs and are checked here alone. An Add that joins Bullet's world
    // counts twice, once in Sync and once in Add, so 32 of them bring on a rebuild.
    if (_impl->treeChanges >= kTreeRebuildChanges) {
        _impl->broadphase.optimize();
        _impl->treeChanges = 0;
    }
}

void PhysicsWorld::SyncIfAuto() {
    if (Physics::autoSyncTransforms) SyncTransforms();
}

// ---- queries --------------------------------------------------------------------------------------------

namespace {

// What the broadphase tree finds within a box: the objects that may overlap what the box bounds.
struct BoundsCallback : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& found;
    explicit BoundsCallback(std::vector<const btCollisionObject*>& into) : found(into) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Bullet's own contact test, for shapes the exact tests do not know.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A distance of zero is contact and a negative one is penetration; a positive one is a gap
        // and does not count.
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
};

// Whether two placed objects touch or overlap: exactly for boxes, spheres and capsules, by Bullet's contact test
// for any other shape.
bool Touching(btCollisionWorld& world, const btCollisionObject& a, const btCollisionObject& b) {
    switch (OverlapShapes(a, b)) {
    case ShapeOverlapResult::Overlap:
        return true;
    case ShapeOverlapResult::Apart:
        return false;
    case ShapeOverlapResult::UnknownShape:
        break;
    }
    TouchCallback touch;
    // Bullet's function takes non-const pointers, hence the casts.
    world.contactPairTest(const_cast<btCollisionObject*>(&a), const_cast<btCollisionObject*>(&b), touch);
    return touch.touching;
}

// Tests every object whose bounds the broadphase tree finds along the ray.
struct TreeRay : btBroadphaseRayCallback {
    ClosestRay& ray;
    // Fills in what Bullet's tree walk reads from its callback; from and to must differ, as their
    // difference is normalised. A ray from the origin to (0, 0, -10) gets an inverse z of -1 with
    // its sign set and a length of 10, while x and y get the large constant instead of a division
    // by zero.
    explicit TreeRay(ClosestRay& r) : ray(r) {
        const btVector3 delta = r.to - r.from;
        const btVector3 dir = delta.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(delta);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        ray.Test(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

} // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. Infinity passes and is cut down below.
    if (!Finite(origin) || !Finite(direction) || !(maxDistance > 0)) return false;
    Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f || _impl->colliders.empty()) return false;
    SyncIfAuto();
    // The walk needs an end point: no hit lies beyond the far corner of the world's bounds.
    btVector3 lo, hi;
    _impl->broadphase.getBroadphaseAabb(lo, hi);
    // Per axis, the distance to the farther side of the bounds: from x = 0 with bounds -10 to 30
    // it is 30. The length of this vector covers the farthest corner, and the extra 1 keeps the
    // ray from having no length.
    Vector3 far{std::max(std::fabs(origin.x - lo.x()), std::fabs(origin.x - hi.x())),
                std::max(std::fabs(origin.y - lo.y()), std::fabs(origin.y - hi.y())),
                std::max(std::fabs(origin.z - lo.z()), std::fabs(origin.z - hi.z()))};
    float reach = std::min(maxDistance, far.Magnitude() + 1.0f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    ClosestRay ray{from, to, layerMask, hitTriggers};
    // The tree is walked only when the grid's Cast returns false. Both work on the same
    // ClosestRay, so the code below need not know which one ran.
    if (!_impl->rayGrid.Cast(ray)) {
        TreeRay along(ray);
        _impl->broadphase.rayTest(from, to, along);
    }
    if (!ray.object) return false;
    if (hit) {
        hit->collider = ColliderOf(ray.object);
        // The best hit is kept as a fraction of the ray cast: 0.25 on a reach of 40 is a distance
        // of 10. On a miss the caller's hit is left unchanged.
        hit->distance = ray.best * reach;
        hit->point = origin + dir * hit->distance;
        hit->normal = FromBt(ray.normal).Normalized();
    }
    return true;
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers,
                                 bool firstOnly, std::vector<Collider*>& out) {
    // The list belongs to the world and is overwritten by the next query, so it is copied out.
    // What the caller already had in its vector stays.
    const std::vector<Collider*>& found = Overlap(center, radius, layerMask, hitTriggers, firstOnly);
    out.insert(out.end(), found.begin(), found.end());
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, int layerMask, bool hitTriggers) {
    return !Overlap(center, radius, layerMask, hitTriggers, true).empty();
}

const std::vector<Collider*>& PhysicsWorld::Overlap(Vector3 center, float radius, int layerMask,
                                                    bool hitTriggers, bool firstOnly) {
    std::vector<Collider*>& found = _impl->found;
    found.clear();
    // Refuses negative, NaN and infinite radii; zero is allowed and acts as a tiny sphere of
    // radius 0.00001.
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius) || _impl->colliders.empty()) return found;
    SyncIfAuto();
    btSphereShape sphere(std::max(radius, 1e-5f));
    // The probe is never added to Bullet's world, so it cannot be found by its own query and needs
    // no removal.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform t;
    t.setIdentity();
    t.setOrigin(ToBt(center));
    probe.setWorldTransform(t);
    btVector3 lo, hi;
    sphere.getAabb(t, lo, hi);
    std::vector<const btCollisionObject*>& candidates = _impl->candidates;
    candidates.clear();
    BoundsCallback near(candidates);
    _impl->broadphase.aabbTest(lo, hi, near);
    for (const btCollisionObject* object : candidates) {
        Collider* c = ColliderOf(object);
        if (!Accepts(c, layerMask, hitTriggers) || !Touching(_impl->world, probe, *object)) continue;
        found.push_back(c);
        // This is the first match in tree order, which need not be the one with the lowest serial.
        if (firstOnly) break;
    }
    auto bySerial = [](const Collider* a, const Collider* b) { return a->_serial < b->_serial; };
    // The tree reports in an order of its own. Sorting restores the order of joining and puts
    // equal entries side by side, as unique needs.
    std::sort(found.begin(), found.end(), bySerial);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// ---- triggers -------------------------------------------------------------------------------------------

namespace {

// Sends one trigger call to the live, enabled components of `self`'s object while both colliders stay live.
void Send(Collider& self, Collider& other, bool enter) {
    GameObject& go = self.gameObject();
    // Goes by index and reads the size afresh each round, because a handler may add or remove
    // components and so invalidate an iterator.
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        // Checked before each call, since the handler that has just run may have destroyed either
        // collider.
        if (!Live(&self) || !Live(&other)) return;
        Component* c = go.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

} // namespace

// All overlaps are worked out before the first handler is called. Handlers may run queries, which
// overwrite the shared candidate list, or disable colliders, which changes the trigger list walked
// here.
void PhysicsWorld::Run(const FrameTime&) {
    SyncTransforms();
    using Pair = Impl::Pair;
    std::vector<Pair>& now = _impl->now;
    now.clear();
    std::vector<const btCollisionObject*>& candidates = _impl->candidates;
    for (Collider* c : _impl->triggers) {
        if (!Live(c)) continue;
        const btCollisionObject& mine = c->_body->object;
        const btBroadphaseProxy* bounds = mine.getBroadphaseHandle();
        // A zone outside the world is not in Bullet's: it holds nothing.
        if (!bounds) continue;
        candidates.clear();
        BoundsCallback found(candidates);
        _impl->broadphase.aabbTest(bounds->m_aabbMin, bounds->m_aabbMax, found);
        for (const btCollisionObject* object : candidates) {
            Collider* o = ColliderOf(object);
            // A zone's own bounds find the zone itself, so it has to be left out, as do other
            // colliders on its object.
            if (!Live(o) || o == c || &o->gameObject() == &c->gameObject()) continue;
            if (!Touching(_impl->world, mine, *object)) continue;
            // The lower serial goes first, so two triggers that find each other give equal
            // entries: serials 3 and 7 are recorded as (3, 7) twice, and unique keeps one.
            if (o->_serial < c->_serial)
                now.push_back({o, c, o->_serial, c->_serial});
            else
                now.push_back({c, o, c->_serial, o->_serial});
        }
    }
    // The set differences and the binary search below also rely on this order.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    std::vector<Pair>& exits = _impl->exits;
    std::vector<Pair>& enters = _impl->enters;
    exits.clear();
    enters.clear();
    // If the last step held pairs A and B and this one holds B and C, A is an exit, C an enter,
    // and B gets no call.
    std::set_difference(_impl->pairs.begin(), _impl->pairs.end(), now.begin(), now.end(),
                        std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), _impl->pairs.begin(), _impl->pairs.end(),
                        std::back_inserter(enters));
    // The old pairs' buffer takes the next step's.
    _impl->pairs.swap(now);

    // A pair with a destroyed side ends without an exit; colliders that left the world took theirs along.
    for (const Pair& p : exits) {
        if (!Live(p.a) || !Live(p.b)) continue;
        Send(*p.a, *p.b, false);
        Send(*p.b, *p.a, false);
    }
    // By now the stored pairs are this step's. Remove erases from them without disturbing their
    // order, so the search stays valid and fails for a pair whose collider a handler has taken out
    // of the world.
    auto stillPaired = [this](const Pair& p) {
        return std::binary_search(_impl->pairs.begin(), _impl->pairs.end(), p);
    };
    for (const Pair& p : enters) {
        if (!stillPaired(p)) continue;
        Send(*p.a, *p.b, true);
        // Asked again because the first side's handlers may have disabled or removed one of the
        // two; the second side then gets no enter.
        if (!stillPaired(p)) continue;
        Send(*p.b, *p.a, true);
    }
}

} // namespace engine
