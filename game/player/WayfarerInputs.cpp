/*
 * Samples the HUD's joystick and look pad into Move and Look once per Tick, and keeps the look
 * sensitivity the same in the slider, in this object and in the stored preferences. The
 * constructor obtains the controls and settles the sensitivity before the first Tick. Jump and
 * sprint arrive as direct calls that set flags; Tick clears only Sprint, once its time has run
 * out. The world-touch queries read the pad directly, so they answer even while Tick is disabled.
 */
#include "game/player/WayfarerInputs.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/player/PlayerUIController.h"
#include "game/player/TouchControls.h"

namespace game {

using engine::Preferences;

WayfarerInputs::WayfarerInputs(const InputsSettings& settings, PlayerUIController* playerUIController,
                               engine::Slider* sensSlider)
    : _inputSettings(&settings), _slider(sensSlider) {
    if (playerUIController) {
        playerUIController->SetupInputs(this);
        _movementJoystick = playerUIController->InstantiateAndGetJoystick();
        _touchLook = playerUIController->InstantiateAndGetTouchLook();
    }

    _sensitivity = Preferences::HasKey(kSensitivityKey) ? Preferences::GetFloat(kSensitivityKey)
                                                        : settings.LookJoystickSens;
    engine::Slider* slider = _slider.Get();
    if (!std::isfinite(_sensitivity)) {
        // A damaged value would turn the view without end; the slider's own start is a sane one.
        const float start = slider ? slider->value() : settings.LookJoystickSens;
        engine::Debug::LogError(std::string("\"") + kSensitivityKey +
                                "\" is not a number; the look sensitivity starts at " +
                                std::to_string(start));
        _sensitivity = start;
        Preferences::SetFloat(kSensitivityKey, start);
    }
    if (!slider) return;
    // Subscribing comes before SetValue so that a value the slider limits is stored too: on a
    // slider that ends at 2, a stored 5 becomes 2 and is saved as 2.
    slider->onValueChanged.Subscribe(_life, [this](float sens) { OnSensChanged(sens); });
    // The slider keeps the value within its range and reports a change through OnSensChanged; what it
    // holds afterwards is the sensitivity, so the look and the slider never disagree.
    slider->SetValue(_sensitivity);
    _sensitivity = slider->value();
}

// While disabled, Move, Look and the sprint time keep their last values. Look carries no frame
// time: a drag of (10, -4) at sensitivity 0.5 gives (5, -2).
void WayfarerInputs::Tick() {
    if (!_canUpdate) return;
    const engine::Vector2 drag = _touchLook ? _touchLook->TouchDist() : engine::Vector2::zero();
    Look = drag * _sensitivity;
    const engine::Vector2 stick =
        _movementJoystick ? _movementJoystick->Direction() : engine::Vector2::zero();
    Move = {stick.x * _inputSettings->MovementJoystickSens.x,
            stick.y * _inputSettings->MovementJoystickSens.y};
    // The time runs from the last sprint signal. With a SprintInputDuration of 0.5 and frames of
    // 0.2 s, the third Tick reaches 0.6 and ends the sprint; with 0 the next Tick ends it.
    if (Sprint) {
        _sprintDuration += engine::Time::deltaTime();
        if (_sprintDuration >= _inputSettings->SprintInputDuration) Sprint = false;
    }
}

// FirstJump is tested before it is set, otherwise a single press would raise both flags. Both stay
// up until CancelJump.
void WayfarerInputs::JumpInput() {
    if (FirstJump) SecondJump = true;
    FirstJump = true;
}

void WayfarerInputs::CancelJump() {
    FirstJump = false;
    SecondJump = false;
}

void WayfarerInputs::SprintInput() {
    _sprintDuration = 0;
    Sprint = true;
}

// A false status leaves a running sprint on and still restarts its time.
void WayfarerInputs::SprintInput(bool status) {
    _sprintDuration = 0;
    if (!Sprint) Sprint = status;
}

void WayfarerInputs::OnSensChanged(float sens) {
    _sensitivity = sens;
    Preferences::SetFloat(kSensitivityKey, sens);
}

// Reads the pad's raw drag, so a sensitivity of 0 or a disabled Tick does not change the answer.
bool WayfarerInputs::IsTouchLooking() const {
    if (!_touchLook) return false;
    const engine::Vector2 d = _touchLook->TouchDist();
    return d.x != 0 || d.y != 0;
}

bool WayfarerInputs::WorldTouchBegan() const {
    const TouchLook* pad = _touchLook.Get();
    return pad && pad->PointerWentDownThisFrame();
}

bool WayfarerInputs::WorldTouchHeld() const {
    const TouchLook* pad = _touchLook.Get();
    return pad && pad->IsPointerDown();
}

engine::Vector2 WayfarerInputs::WorldTouchPosition() const {
    const TouchLook* pad = _touchLook.Get();
    return pad ? pad->PointerPosition() : engine::Vector2::zero();
}

// Without a pad the point is (0, 0) and the ray is still cast, so a hit means a touch only
// together with WorldTouchBegan or WorldTouchHeld.
bool WayfarerInputs::RaycastWorldTouch(const engine::Camera* camera, float length, int layerMask,
                                       engine::RaycastHit& outHit) const {
    return camera && engine::Physics::Raycast(camera->ScreenPointToRay(WorldTouchPosition()), outHit, length,
                                              layerMask);
}

} // namespace game
