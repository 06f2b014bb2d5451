/*
 * Turns the input object's move, look and jump state into motion of the avatar and rotation of the
 * camera target. Tick finds the ground and moves, FixedTick gathers look angles and vertical
 * speed, and LateTick writes the angles to the camera target. The vertical speed is set in the
 * fixed step but spent in Tick, while Grounded goes the other way, so a fixed step works with the
 * ground state of the latest Tick. Disabling stops all three and keeps the gathered state.
 */
#include "game/player/ThirdPersonController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/player/WayfarerInputs.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;
using engine::Mathf::Rad2Deg;

namespace {
// Fixed: the speed snaps to its target within this margin (the authored Threshold plays no part).
constexpr float kSpeedOffset = 0.1f;
// Squared length below which an input counts as none.
constexpr float kZeroInput = 1e-10f;
} // namespace

// The settings, inputs and animator are held as plain pointers, so they must outlive this object.
ThirdPersonController::ThirdPersonController(const PlayerMovementSettings& movementSettings,
                                             engine::CharacterController* controller,
                                             WayfarerInputs* wayfarerInputs,
                                             AnimationsController* animatorController,
                                             engine::Transform* playerTransform,
                                             engine::Transform* cameraTarget)
    : _movementSettings(&movementSettings), _animator(animatorController), _controller(controller),
      _input(wayfarerInputs), _playerTransform(playerTransform), _cameraTarget(cameraTarget) {
    // The main camera is looked up only once. Without one, movement is relative to the world's
    // axes.
    if (engine::Camera* camera = engine::Camera::main()) _mainCamera = &camera->transform();
    // Starting from the target's own yaw keeps the first LateTick from swinging the view round.
    if (cameraTarget) _cameraTargetYaw = cameraTarget->eulerAngles().y;
    _jumpTimeoutDelta = movementSettings.JumpTimeout;
}

void ThirdPersonController::Tick() {
    if (!_enabled) return;
    // Runs before the ground check and the move, so the animator gets the speed and ground flag of
    // the previous tick.
    CalculateAnimationStates();
    GroundedCheck();
    Move();
}

void ThirdPersonController::FixedTick() {
    if (!_enabled) return;
    CameraInput();
    JumpAndGravity();
}

void ThirdPersonController::LateTick() {
    if (!_enabled) return;
    CameraRotation();
}

void ThirdPersonController::Enable() {
    _enabled = true;
    LevelCameraTarget();
}

void ThirdPersonController::Disable() {
    _enabled = false;
    LevelCameraTarget();
}

void ThirdPersonController::LevelCameraTarget() {
    engine::Transform* target = _cameraTarget.Get();
    if (!target) return;
    const Vector3 e = target->eulerAngles();
    // Only the target is levelled. The stored pitch stays, and the next LateTick while enabled
    // writes it back.
    target->SetEulerAngles({0, e.y, e.z});
}

void ThirdPersonController::CalculateAnimationStates() {
    if (!_animator) return;
    _animator->CalculateMovementBlend(_speed, _movementSettings->IsMoveStateData);
    _animator->SwitchAnimatorStateWithoutDelay(_movementSettings->GroundedStateData, Grounded);
}

void ThirdPersonController::GroundedCheck() {
    engine::Transform* player = _playerTransform.Get();
    if (!player) return;
    const Vector3 p = player->position();
    // The offset is subtracted, so the default -0.14 raises the centre. At height 1 the centre is
    // at 1.14, and with radius 0.28 the sphere reaches down to 0.86.
    const Vector3 centre{p.x, p.y - _movementSettings->GroundedOffset, p.z};
    Grounded = engine::Physics::CheckSphere(centre, _movementSettings->GroundedRadius,
                                            _movementSettings->GroundLayers.mask,
                                            engine::QueryTriggerInteraction::Ignore);
}

void ThirdPersonController::Move() {
    engine::Transform* player = _playerTransform.Get();
    engine::CharacterController* controller = _controller.Get();
    if (!player || !controller || !_input) return;
    const PlayerMovementSettings& s = *_movementSettings;
    const engine::Vector2 move = _input->Move;
    const bool hasInput = move.SqrMagnitude() >= kZeroInput;

    const float targetSpeed = !hasInput ? 0.0f : _input->Sprint ? s.SprintSpeed : s.MoveSpeed;
    const Vector3 velocity = controller->velocity();
    // Measured from the controller instead of taken from _speed, so a wall that stops the avatar
    // also resets the build-up of speed.
    const float currentHorizontalSpeed = Vector3{velocity.x, 0, velocity.z}.Magnitude();
    const float dt = engine::Time::deltaTime();
    if (currentHorizontalSpeed < targetSpeed - kSpeedOffset ||
        currentHorizontalSpeed > targetSpeed + kSpeedOffset) {
        // With a frame of 0.02 s and a rate of 10, t is 0.2: from rest toward 2 the speed becomes
        // 0.4. The clamp keeps a long frame from overshooting.
        const float t = engine::Mathf::Clamp01(dt * s.SpeedChangeRate);
        _speed = currentHorizontalSpeed + (targetSpeed - currentHorizontalSpeed) * t;
        _speed = engine::Mathf::Round(_speed * 1000.0f) / 1000.0f;
    } else {
        _speed = targetSpeed;
    }

    if (hasInput) {
        const Vector3 direction = Vector3{move.x, 0, move.y}.Normalized();
        const float cameraYaw = _mainCamera ? _mainCamera->eulerAngles().y : 0.0f;
        // Zero is forward and 90 is right. A push to the right, (1, 0), with the camera at yaw 30
        // gives 120.
        _targetRotation = std::atan2(direction.x, direction.z) * Rad2Deg + cameraYaw;
        const float heading = SmoothAngle(player->eulerAngles().y, _targetRotation, _rotationVelocity,
                                          s.RotationSmoothTime, dt);
        player->SetRotation(Quaternion::Euler(0, heading, 0));
    }

    // Uses the target heading, not the smoothed one, so the avatar moves the new way while its
    // body is still turning. Without input the last heading stays, and the avatar slows down along
    // it.
    const Vector3 moveDirection = Quaternion::Euler(0, _targetRotation, 0) * Vector3::forward();
    // Called even at zero speed, because this is also what applies the fall.
    controller->Move(moveDirection * (_speed * dt) + Vector3{0, _verticalVelocity * dt, 0});
}

void ThirdPersonController::CameraInput() {
    if (!_input) return;
    const float step = engine::Time::fixedDeltaTime();
    // Several fixed steps can add up between two frames; limits are applied later, in
    // CameraRotation.
    _cameraTargetYaw += _input->Look.x * step;
    _cameraTargetPitch += _input->Look.y * step;
}

void ThirdPersonController::JumpAndGravity() {
    if (!_input) return;
    const PlayerMovementSettings& s = *_movementSettings;
    const float step = engine::Time::fixedDeltaTime();
    if (Grounded) {
        // Keeps a standing avatar pressed to the ground and stops gravity from piling up. A rising
        // speed is left alone, so a fresh jump survives while Grounded is still true.
        if (_verticalVelocity < 0) _verticalVelocity = -2.0f;
        if (_input->FirstJump && _jumpTimeoutDelta <= 0) {
            // The launch speed that just reaches the height: 1.2 * -2 * -15 is 36, so 6 units per
            // second. Gravity must be negative here, or the root has no real value.
            _verticalVelocity = std::sqrt(s.FirstJumpHeight * -2.0f * s.Gravity);
            if (_animator) _animator->SwitchAnimatorStateWithDelay(s.FirstJumpStateData, true, nullptr);
            // The press is spent on this jump: the steps still counted as grounded before the next ground
            // check must not jump again, or the jump would rise higher than authored.
            _input->CancelJump();
        }
        // The wait runs down only on the ground, and presses made during it are thrown away, not
        // saved for later.
        if (_jumpTimeoutDelta >= 0) {
            _jumpTimeoutDelta -= step;
            _input->CancelJump();
        }
    } else {
        // Being in the air refills the wait, so after landing the default 0.5 s must pass before
        // the next jump.
        _jumpTimeoutDelta = s.JumpTimeout;
    }
    // Gravity pulls down to the terminal speed of a fall and no further.
    if (_verticalVelocity > -_terminalVelocity)
        _verticalVelocity = std::max(_verticalVelocity + s.Gravity * step, -_terminalVelocity);
}

void ThirdPersonController::CameraRotation() {
    const PlayerMovementSettings& s = *_movementSettings;
    // With limits this wide, yaw is only wrapped: 370 becomes 10.
    _cameraTargetYaw =
        ClampAngle(_cameraTargetYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    // The limited pitch is stored back, so pushing on past the limit builds up nothing that must
    // be undone first. With the defaults, 80 becomes 70.
    _cameraTargetPitch = ClampAngle(_cameraTargetPitch, s.BottomClamp, s.TopClamp);
    // The override is added after the clamp, so the final pitch can lie outside the two limits.
    if (engine::Transform* target = _cameraTarget.Get())
        target->SetRotation(
            Quaternion::Euler(_cameraTargetPitch + s.CameraAngleOverride, _cameraTargetYaw, 0));
}

float ThirdPersonController::ClampAngle(float lfAngle, float lfMin, float lfMax) {
    if (lfAngle < -360.0f) lfAngle += 360.0f;
    if (lfAngle > 360.0f) lfAngle -= 360.0f;
    return engine::Mathf::Clamp(lfAngle, lfMin, lfMax);
}

float ThirdPersonController::SmoothAngle(float current, float target, float& velocity, float smoothTime,
                                         float deltaTime) {
    // From 350 to 10 the difference is +20, so the goal is 370 and the turn crosses zero instead
    // of going back through 180.
    return engine::Mathf::SmoothDamp(current, current + engine::Mathf::DeltaAngle(current, target), velocity,
                                     smoothTime, deltaTime);
}

} // namespace game
