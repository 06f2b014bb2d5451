#pragma once
#include "engine/physics/Collider.h"

namespace engine {

enum CollisionFlags : int {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

// An upright capsule moved by displacements, sliding over the static (non-trigger) colliders of the world.
// It is itself a collider (never a trigger), so zones see it enter and leave and can tell it apart with
// dynamic_cast<CharacterController*>(&other). Its capsule stays upright whatever the transform's rotation:
// centre offset and size follow the lossy scale only. Teleporting the transform moves it.
//
// Move(displacement) runs three passes, as the usual character controllers do:
//   up    - by the step offset (only when moving sideways from the ground) plus any upward part;
//   side  - collide-and-slide of the horizontal part; a surface steeper than slopeLimit, or touched higher
//           than the step offset above the feet, is a wall (the slide stays horizontal);
//   down  - undoes the step and applies any downward part; it stops on walkable ground and slides down
//           steeper surfaces. A move whose step would end on a too-steep surface is redone without the step.
// The capsule keeps skinWidth away from everything (it floats skinWidth above the ground). Colliders of its
// own object and of the objects below it are not obstacles. A capsule started inside a collider is pushed out
// first; that push counts in the move.
class CharacterController : public CapsuleShapedCollider {
public:
    CharacterController() { _canBeTrigger = false; }

    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float value) { _stepOffset = value; }
    // Degrees from the vertical of the steepest walkable surface.
    float slopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float value) { _slopeLimit = value; }
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float value) { _skinWidth = value; }

    // Moves by `motion` (world units) as far as the world allows; returns where it touched.
    int Move(Vector3 motion);
    // Touched ground below during the last move.
    bool isGrounded() const { return _grounded; }
    int collisionFlags() const { return _flags; }
    // The last move's real displacement over that frame's Time::deltaTime(); kept as it was when that is 0.
    Vector3 velocity() const { return _velocity; }

    ColliderShape Shape() const override;
    static void DeclareFields(Fields<CharacterController>& f);

private:
    float _stepOffset = 0.3f;
    float _slopeLimit = 45.0f;
    float _skinWidth = 0.08f;

    bool _grounded = false;
    int _flags = CollisionNone;
    Vector3 _velocity;
};

} // namespace engine
