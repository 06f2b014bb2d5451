#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/PerEngine.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
struct RaycastHit;

// One collision world per engine (see PerEngine), made when the engine's first collider is enabled; it runs
// after each fixed step.
//
// Each fixed step it follows the transforms, then works out which pairs of colliders overlap where at least
// one is a trigger, and sends OnTriggerExit for pairs that came apart, then OnTriggerEnter for new ones, to
// the active, enabled components of both objects, each call carrying the other collider. A collider that
// leaves the world (deactivated, disabled or destroyed) drops its pairs silently: no exit for either side;
// one that joins inside a zone gets its enter at the next step. Colliders of one object do not pair.
class PhysicsWorld : public PerEngine<PhysicsWorld> {
public:
    static constexpr Engine::Stage kStage = Engine::Stage::AfterFixedStep;

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Brings every collider to its transform's current placement and its current size.
    void SyncTransforms();
    // What runs after each fixed step: sync, then trigger enter/exit.
    void Run(const FrameTime& step);

    std::size_t ColliderCount() const;
    // Trigger pairs overlapping as of the last step.
    std::size_t TriggerPairCount() const;

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers,
                 RaycastHit* hit);
    // Appends the colliders overlapping the sphere, in registration order; with firstOnly, at most one.
    void OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers, bool firstOnly,
                       std::vector<Collider*>& out);
    // Whether OverlapSphere would find anything; allocates nothing.
    bool CheckSphere(Vector3 center, float radius, int layerMask, bool hitTriggers);

    struct Impl;
    Impl& impl() { return *_impl; }

private:
    friend class Collider;
    friend class CharacterController;
    friend class Physics;
    friend class PerEngine<PhysicsWorld>;
    PhysicsWorld();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Places one collider now; one whose place lies outside the world's extent leaves Bullet's world.
    void Sync(Collider& collider);
    // Out of Bullet's world, still registered here.
    void Leave(Collider& collider);
    void SyncIfAuto();
    // The colliders overlapping the sphere, in registration order, in a list the next query reuses.
    const std::vector<Collider*>& Overlap(Vector3 center, float radius, int layerMask, bool hitTriggers,
                                          bool firstOnly);

    std::unique_ptr<Impl> _impl;
};

} // namespace engine
