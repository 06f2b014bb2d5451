#pragma once
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Joystick;
struct RaycastHit;
class Slider;
} // namespace engine

namespace game {

class PlayerUIController;
class TouchLook;

// The authored input settings of the player.
struct InputsSettings {
    // Multiplier of the joystick direction, x by x and y by y.
    engine::Vector2 MovementJoystickSens{1, 1};
    // The look sensitivity while none is stored.
    float LookJoystickSens = 1;
    // Seconds a sprint runs on after the last sprint signal.
    float SprintInputDuration = 0;

    template <class F>

    static void DeclareFields(F& f) {
        f.Optional("MovementJoystickSens", &InputsSettings::MovementJoystickSens)
            .Field("LookJoystickSens", &InputsSettings::LookJoystickSens)
            .Field("SprintInputDuration", &InputsSettings::SprintInputDuration);
    }
};

// The player's input state, sampled once a frame from the HUD's stick and look pad; the HUD's jump and
// sprint buttons signal it directly. It owns the look sensitivity, kept under "Sens".
class WayfarerInputs {
public:
    static constexpr const char* kSensitivityKey = "Sens";

    WayfarerInputs(const InputsSettings& settings, PlayerUIController* playerUIController,
                   engine::Slider* sensSlider);

    void Tick();
    void Enable() { _canUpdate = true; }
    void Disable() { _canUpdate = false; }

    void JumpInput();
    void CancelJump();
    void SprintInput();
    void SprintInput(bool status);
    void MoveInput(engine::Vector2 move) { Move = move; }
    void LookInput(engine::Vector2 look) { Look = look; }
    void OnSensChanged(float sens);
    bool IsTouchLooking() const;

    // The tap tools' pointer on the world: the look pad's finger, which covers the view of the world. A
    // touch that began on another HUD control never counts. All false or zero without a pad.
    // The finger went down on the pad in this frame.
    bool WorldTouchBegan() const;
    // The finger is still down on the pad.
    bool WorldTouchHeld() const;
    // Its screen point (pixels, origin bottom-left): where it went down, then where it last moved.
    engine::Vector2 WorldTouchPosition() const;
    // A tap tool's ray from the camera through WorldTouchPosition, of that length against those layers;
    // the nearest hit. False without a camera or a hit.
    bool RaycastWorldTouch(const engine::Camera* camera, float length, int layerMask,
                           engine::RaycastHit& outHit) const;

    float Sensitivity() const { return _sensitivity; }
    bool Enabled() const { return _canUpdate; }
    engine::Joystick* MovementJoystick() const { return _movementJoystick.Get(); }
    TouchLook* GetTouchLook() const { return _touchLook.Get(); }
    // The HUD and the slider hold callbacks into this object; they end with it.
    const engine::Lifetime& Life() const { return _life; }

    // x sideways, y forward.
    engine::Vector2 Move;
    // x turns the view sideways (yaw), y up and down (pitch).
    engine::Vector2 Look;
    bool FirstJump = false;
    // A press while one is pending; nothing reads it (there is no double jump).
    bool SecondJump = false;
    bool Sprint = false;

private:
    const InputsSettings* _inputSettings;
    engine::Ref<engine::Slider> _slider;
    float _sprintDuration = 0;
    float _sensitivity = 0;
    engine::Ref<engine::Joystick> _movementJoystick;
    engine::Ref<TouchLook> _touchLook;
    bool _canUpdate = true;
    engine::Lifetime _life;
};

} // namespace game
