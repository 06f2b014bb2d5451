#pragma once
#include "engine/content/ProjectSettings.h"
#include "engine/core/Ref.h"
#include "game/frame/AnimationsController.h"

namespace engine {
class CharacterController;
class Transform;
} // namespace engine

namespace game {

class WayfarerInputs;

// The authored movement and camera settings of the player. Distances in world units, angles in
// degrees, times in seconds.
struct PlayerMovementSettings {
    // Float parameter: the horizontal speed, each frame.
    AnimationStatesData IsMoveStateData;
    // Bool parameter: raised for its duration at each jump.
    AnimationStatesData FirstJumpStateData;
    // Bool parameter: the grounded flag, each frame.
    AnimationStatesData GroundedStateData;
    float MoveSpeed = 2.0f;
    float SprintSpeed = 5.335f;
    float RotationSmoothTime = 0.12f;
    float SpeedChangeRate = 10.0f;
    float FirstJumpHeight = 1.2f;
    float Gravity = -15.0f;
    float JumpTimeout = 0.5f;
    // Has no effect on the movement.
    float FallTimeout = 0.15f;
    // The ground-check sphere's centre lies this much below the avatar's position.
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.28f;
    engine::LayerSet GroundLayers;
    float TopClamp = 70.0f;
    float BottomClamp = -30.0f;
    float CameraAngleOverride = 0;
    // Not read.
    float Threshold = 0.1f;

    template <class F>

    static void DeclareFields(F& f) {
        f.Field("IsMoveStateData", &PlayerMovementSettings::IsMoveStateData)
            .Field("FirstJumpStateData", &PlayerMovementSettings::FirstJumpStateData)
            .Field("GroundedStateData", &PlayerMovementSettings::GroundedStateData)
            .Optional("MoveSpeed", &PlayerMovementSettings::MoveSpeed)
            .Optional("SprintSpeed", &PlayerMovementSettings::SprintSpeed)
            .Optional("RotationSmoothTime", &PlayerMovementSettings::RotationSmoothTime)
            .Optional("SpeedChangeRate", &PlayerMovementSettings::SpeedChangeRate)
            .Optional("FirstJumpHeight", &PlayerMovementSettings::FirstJumpHeight)
            .Optional("Gravity", &PlayerMovementSettings::Gravity)
            .Optional("JumpTimeout", &PlayerMovementSettings::JumpTimeout)
            .Optional("FallTimeout", &PlayerMovementSettings::FallTimeout)
            .Optional("GroundedOffset", &PlayerMovementSettings::GroundedOffset)
            .Optional("GroundedRadius", &PlayerMovementSettings::GroundedRadius)
            .Optional("GroundLayers", &PlayerMovementSettings::GroundLayers)
            .Optional("TopClamp", &PlayerMovementSettings::TopClamp)
            .Optional("BottomClamp", &PlayerMovementSettings::BottomClamp)
            .Optional("CameraAngleOverride", &PlayerMovementSettings::CameraAngleOverride)
            .Optional("Threshold", &PlayerMovementSettings::Threshold);
    }
};

// Moves the avatar with its character controller and turns the camera target the follow-camera rig
// follows. Each frame: animator parameters, ground check, the walk or sprint relative to the camera's
// heading. Each physics step: the look input on the camera angles, jump and gravity. After each frame:
// the camera target's rotation.
class ThirdPersonController {
public:
    ThirdPersonController(const PlayerMovementSettings& movementSettings,
                          engine::CharacterController* controller, WayfarerInputs* wayfarerInputs,
                          AnimationsController* animatorController, engine::Transform* playerTransform,
                          engine::Transform* cameraTarget);

    void Tick();
    void FixedTick();
    void LateTick();
    void Enable();
    void Disable();

    // Wraps once (below -360 adds 360, then above 360 takes 360 off), then limits to lfMin..lfMax.
    static float ClampAngle(float lfAngle, float lfMin, float lfMax);
    // Critically damped turn of an angle toward a target, along the shorter way round.
    static float SmoothAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

    // The avatar was put somewhere new (back at the start): a fall in progress ends there.
    void StopFalling() { _verticalVelocity = 0; }

    bool Grounded = true;
    float Speed() const { return _speed; }
    float VerticalVelocity() const { return _verticalVelocity; }
    float TargetRotation() const { return _targetRotation; }
    float CameraTargetYaw() const { return _cameraTargetYaw; }
    float CameraTargetPitch() const { return _cameraTargetPitch; }
    float JumpTimeoutDelta() const { return _jumpTimeoutDelta; }
    bool Enabled() const { return _enabled; }

private:
    void CalculateAnimationStates();
    void GroundedCheck();
    void Move();
    void CameraInput();
    void JumpAndGravity();
    void CameraRotation();
    void LevelCameraTarget();

    const PlayerMovementSettings* _movementSettings;
    float _cameraTargetYaw = 0;
    float _cameraTargetPitch = 0;
    float _speed = 0;
    float _targetRotation = 0;
    float _rotationVelocity = 0;
    float _verticalVelocity = 0;
    float _terminalVelocity = 53.0f;
    float _jumpTimeoutDelta = 0;
    AnimationsController* _animator;
    engine::Ref<engine::CharacterController> _controller;
    WayfarerInputs* _input;
    engine::Ref<engine::Transform> _playerTransform;
    engine::Ref<engine::Transform> _cameraTarget;
    engine::Ref<engine::Transform> _mainCamera;
    bool _enabled = true;
};

} // namespace game
