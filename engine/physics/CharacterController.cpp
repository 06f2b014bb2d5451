#include "engine/physics/CharacterController.h"

#include "engine/content/Codecs.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace physics_detail;

namespace {

constexpr int kMaxSlides = 5;
constexpr float kMinMove = 1e-5f;
// How far below the feet the down pass feels for ground without moving there.
constexpr float kGroundProbe = 0.005f;
// Penetrations shallower than this are left alone.
constexpr float kPenetrationSlop = 1e-4f;
constexpr int kMaxDepenetration = 4;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct SweepHit {
    bool hit = false;
    float fraction = 1;
    Vector3 normal;
    Vector3 point;
    const btCollisionObject* object = nullptr;
};

// Obstacles: live solid colliders that are not the controller's own (its object and the objects below it).
bool IsObstacle(const Collider* c, const Transform& self) {
    return Live(c) && !c->isTrigger() && !c->transform().IsChildOf(&self);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const Transform* self;
    btVector3 direction;
    SweepCallback(const btVector3& from, const btVector3& to, const Transform* s)
        : ClosestConvexResultCallback(from, to), self(s), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return IsObstacle(ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), *self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the motion leaves or runs along does not block it.
        if (n.dot(direction) > -1e-5f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    const Transform* self;
    struct Push {
        const btCollisionObject* other;
        btVector3 push;
        float depth;
    };
    std::vector<Push> pushes;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return IsObstacle(ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), *self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        float depth = -cp.getDistance();
        if (depth <= kPenetrationSlop) return 0;
        bool mineFirst = w0->getCollisionObject() == probe;
        // The normal points from the second object toward the first.
        btVector3 n = mineFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        const btCollisionObject* other = mineFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        for (Push& p : pushes)
            if (p.other == other) {
                if (depth > p.depth) p = {other, n * depth, depth};
                return 0;
            }
        pushes.push_back({other, n * depth, depth});
        return 0;
    }
};

enum class Pass { Side, Down };

// One Move's work on the capsule's centre.
class Mover {
public:
    Mover(btCollisionWorld& world, const Transform& self, float radius, float cylinderHalfHeight,
          float stepOffset, float slopeLimit)
        : _world(world), _self(self), _shape(radius, 2.0f * cylinderHalfHeight),
          _halfHeight(radius + cylinderHalfHeight), _stepOffset(std::max(0.0f, stepOffset)),
          _cosLimit(std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad)) {}

    struct Result {
        Vector3 center;
        int flags = CollisionNone;
        bool stepFailed = false;
    };

    Vector3 Depenetrate(Vector3 c) {
        for (int i = 0; i < kMaxDepenetration; ++i) {
            btCollisionObject probe;
            probe.setCollisionShape(&_shape);
            probe.setWorldTransform(At(c));
            PenetrationCallback cb;
            cb.probe = &probe;
            cb.self = &_self;
            _world.contactTest(&probe, cb);
            if (cb.pushes.empty()) break;
            btVector3 total(0, 0, 0);
            for (auto& p : cb.pushes)
                total += p.push;
            c += FromBt(total);
        }
        return c;
    }

    Result Resolve(Vector3 c, Vector3 motion, bool allowStep) {
        Result r;
        Vector3 side{motion.x, 0, motion.z};
        bool hasSide = side.SqrMagnitude() > kMinMove * kMinMove;
        float stepUp = allowStep && hasSide ? _stepOffset : 0.0f;
        float footY = c.y - _halfHeight;

        // Up: the step, then any upward part of the motion.
        float upWanted = stepUp + std::max(motion.y, 0.0f);
        float upDone = 0;
        if (upWanted > kMinMove) {
            SweepHit h = Sweep(c, {0, upWanted, 0});
            upDone = h.hit ? h.fraction * upWanted : upWanted;
            c.y += upDone;
            if (h.hit) r.flags |= CollisionAbove;
        }
        float stepUsed = std::min(stepUp, upDone);
        // Where the feet would be without the step: nothing above it by more than the step offset is stood
        // on.
        float standLimit = footY + std::max(0.0f, upDone - stepUsed) + _stepOffset;

        if (hasSide) Slide(c, side, Pass::Side, standLimit, r.flags);

        // Down: undo the step, then any downward part; feel a little further for ground.
        float down = stepUsed + std::max(-motion.y, 0.0f);
        float reach = down + kGroundProbe;
        SweepHit h = Sweep(c, {0, -reach, 0});
        if (!h.hit) {
            c.y -= down;
        } else {
            float travel = std::min(h.fraction * reach, down);
            c.y -= travel;
            if (h.normal.y > 1e-4f) r.flags |= CollisionBelow;
            if (!Stands(h, standLimit)) {
                // The step ended on something too steep or too high: the caller moves again without it.
                r.stepFailed = stepUsed > 0;
                float left = down - travel;
                if (left > kMinMove) Slide(c, {0, -left, 0}, Pass::Down, standLimit, r.flags);
            }
        }
        r.center = c;
        return r;
    }

private:
    bool Walkable(Vector3 n) const { return n.y >= _cosLimit - 1e-5f; }
    // Ground to stand on: a face within the slope limit touched no higher than `limitY`.
    bool Stands(const SweepHit& h, float limitY) const {
        return h.point.y <= limitY + 1e-3f && Walkable(SurfaceNormal(h));
    }

    btTransform At(Vector3 c) const {
        btTransform t;
        t.setIdentity();
        t.setOrigin(ToBt(c));
        return t;
    }

    SweepHit Sweep(Vector3 from, Vector3 delta) {
        SweepHit out;
        if (delta.SqrMagnitude() < kMinMove * kMinMove) return out;
        btTransform a = At(from), b = At(from + delta);
        SweepCallback cb(a.getOrigin(), b.getOrigin(), &_self);
        _world.convexSweepTest(&_shape, a, b, cb);
        if (!cb.hasHit()) return out;
        out.hit = true;
        out.fraction = std::clamp(static_cast<float>(cb.m_closestHitFraction), 0.0f, 1.0f);
        out.normal = FromBt(cb.m_hitNormalWorld).Normalized();
        out.point = FromBt(cb.m_hitPointWorld);
        out.object = cb.m_hitCollisionObject;
        return out;
    }

    // The normal of the face under a contact. A sweep's normal at an edge points from the edge to the
    // capsule, which would make every edge a slope; a short ray down just past the contact, toward the
    // obstacle, finds the face (the top of a step). Without one the contact normal stands. (The sweep's
    // contact point is only good to a few millimetres, hence the margins.)
    Vector3 SurfaceNormal(const SweepHit& h) const {
        Vector3 toward{-h.normal.x, 0, -h.normal.z};
        toward = toward.Normalized();
        constexpr float kAbove = 0.05f, kInto = 0.02f;
        Vector3 from = h.point + toward * kInto + Vector3{0, kAbove, 0};
        Vector3 to = from - Vector3{0, 2 * kAbove, 0};
        // One object, whatever its filters.
        ClosestRayResult ray;
        btCollisionWorld::rayTestSingle(At(from), At(to), const_cast<btCollisionObject*>(h.object),
                                        h.object->getCollisionShape(), h.object->getWorldTransform(), ray);
        if (!ray.hasHit()) return h.normal;
        Vector3 n = FromBt(ray.normal).Normalized();
        return n.SqrMagnitude() > 0 ? n : h.normal;
    }

    // Collide and slide. In the side pass what cannot be stood on acts as a wall (the slide stays
    // horizontal); in the down pass ground that can be stood on stops the slide.
    void Slide(Vector3& c, Vector3 delta, Pass pass, float standLimit, int& flags) {
        Vector3 original = delta;
        Vector3 remaining = delta;
        Vector3 planes[3];
        int planeCount = 0;
        for (int i = 0; i < kMaxSlides; ++i) {
            if (remaining.SqrMagnitude() < kMinMove * kMinMove) break;
            SweepHit h = Sweep(c, remaining);
            if (!h.hit) {
                c += remaining;
                break;
            }
            c += remaining * h.fraction;
            Vector3 left = remaining * (1.0f - h.fraction);
            Vector3 n = h.normal;
            bool stands = Stands(h, standLimit);
            if (pass == Pass::Side) {
                flags |= stands ? CollisionBelow : CollisionSides;
                if (!stands) {
                    n.y = 0;
                    n = n.Normalized();
                    if (n.SqrMagnitude() == 0.0f) break;
                }
            } else {
                flags |= n.y > 1e-4f ? CollisionBelow : CollisionSides;
                if (stands) break;
            }
            remaining = Clip(left, n, planes, planeCount);
            if (Vector3::Dot(remaining, original) <= 0.0f) break;
        }
    }

    // The part of `v` along the touched planes (the latest `n` and up to two before it).
    static Vector3 Clip(Vector3 v, Vector3 n, Vector3 (&planes)[3], int& count) {
        if (count == 3) {
            planes[0] = planes[1];
            planes[1] = planes[2];
            count = 2;
        }
        planes[count++] = n;
        Vector3 out = v - n * Vector3::Dot(v, n);
        for (int j = 0; j < count - 1; ++j) {
            if (Vector3::Dot(out, planes[j]) >= -1e-6f) continue;
            // Into an earlier plane: run along the crease of the two.
            Vector3 crease = Vector3::Cross(planes[j], n).Normalized();
            if (crease.SqrMagnitude() == 0.0f) return Vector3::zero();
            out = crease * Vector3::Dot(v, crease);
            for (int k = 0; k < count - 1; ++k)
                if (k != j && Vector3::Dot(out, planes[k]) < -1e-6f) return Vector3::zero();
            break;
        }
        return out;
    }

    btCollisionWorld& _world;
    const Transform& _self;
    btCapsuleShape _shape;
    float _halfHeight;
    float _stepOffset;
    float _cosLimit;
};

} // namespace

int CharacterController::Move(Vector3 motion) {
    if (!Finite(motion)) motion = Vector3::zero();
    if (!_world) return _flags = CollisionNone;
    PhysicsWorld& world = *_world;
    world.SyncIfAuto();
    // Its own capsule where the transform is now (a teleport moves it).
    world.Sync(*this);
    // Outside the world's extent it is in no collision world to move through.
    if (!_body->object.getBroadphaseHandle()) return _flags = CollisionNone;

    Transform& t = transform();
    Vector3 start = t.position();
    Vector3 scale = t.lossyScale();
    ScaledShape shape = ScaleShape(Shape(), scale);
    Vector3 offset = Vector3::Scale(scale, _center);
    float skin = std::max(_skinWidth, 0.001f);

    Mover mover(world.impl().world, t, shape.radius + skin, shape.cylinderHalfHeight, _stepOffset,
                _slopeLimit);
    Vector3 c = mover.Depenetrate(start + offset);
    Mover::Result r = mover.Resolve(c, motion, _grounded && _stepOffset > 0);
    if (r.stepFailed) r = mover.Resolve(c, motion, false);

    Vector3 end = r.center - offset;
    t.SetPosition(end);
    _flags = r.flags;
    _grounded = (r.flags & CollisionBelow) != 0;
    float dt = Time::deltaTime();
    if (dt > 0) _velocity = (end - start) / dt;
    if (_world) _world->Sync(*this);
    return _flags;
}

ColliderShape CharacterController::Shape() const {
    return {ColliderShape::Kind::Capsule, true, _center, {_radius, _height, 0}};
}

void CharacterController::DeclareFields(Fields<CharacterController>& f) {
    f.Field("center", &CharacterController::_center, Vector3::zero())
        .Field("radius", &CharacterController::_radius, 0.5f)
        .Field("height", &CharacterController::_height, 2.0f)
        .Field("stepOffset", &CharacterController::_stepOffset, 0.3f)
        .Field("slopeLimit", &CharacterController::_slopeLimit, 45.0f)
        .Field("skinWidth", &CharacterController::_skinWidth, 0.08f);
}

ENGINE_REGISTER_COMPONENT(CharacterController);

} // namespace engine
