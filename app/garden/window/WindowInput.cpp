/*
 * Turns SDL events into engine input calls, keeping just enough state to pair each press with its
 * release. Handle converts positions to bottom-left pixels, then injects a touch phase, a scroll
 * or a key name. Mouse, finger and key presses are recorded on the way down, and a motion or
 * release with no such record is dropped. ReleaseAll ends whatever those records still hold, so an
 * up event arriving afterwards finds nothing and is ignored.
 */
#include "app/garden/window/WindowInput.h"

#include "app/garden/window/GameWindow.h"
#include "app/garden/window/KeyNames.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace garden_app {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

Vector2 WindowInput::MousePixels(int x, int y) const {
    float px = _window.PointsToPixelsX(static_cast<float>(x));
    float py = _window.PointsToPixelsY(static_cast<float>(y));
    // The flip uses the pixel height, so y must be in pixels first: in a window 600 pixels high,
    // py 0 gives 600 and py 599 gives 1.
    return {px, static_cast<float>(_window.pixelHeight()) - py};
}

Vector2 WindowInput::FingerPixels(float x, float y) const {
    // SDL gives finger positions as fractions of the window, so no point conversion is needed: y
    // 0.25 of 800 pixels becomes 600.
    return {x * static_cast<float>(_window.pixelWidth()), (1.0f - y) * static_cast<float>(_window.pixelHeight())};
}

int WindowInput::FingerSlot(SDL_FingerID id, bool claim) {
    // The id counts only while the slot is down, since a lifted finger leaves its old id behind.
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i].down && _fingers[i].id == id) return static_cast<int>(i);
    if (!claim) return -1;
    // The lowest free slot is taken, so a finger's touch number stays fixed while it is down and
    // is reused after it lifts.
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (!_fingers[i].down) {
            _fingers[i].down = true;
            _fingers[i].id = id;
            return static_cast<int>(i);
        }
    // With every slot taken a new finger is ignored, and its later motion and release find no slot
    // either.
    return -1;
}

bool WindowInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as touches; SDL's mouse copies of them would be a second finger.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _mouseDown) return false;
        _mouseDown = true;
        _mouseAt = MousePixels(e.button.x, e.button.y);
        Input::InjectTouch(0, _mouseAt, TouchPhase::Began);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return false;
        _mouseAt = MousePixels(e.motion.x, e.motion.y);
        Input::InjectTouch(0, _mouseAt, TouchPhase::Moved);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown) return false;
        _mouseDown = false;
        _mouseAt = MousePixels(e.button.x, e.button.y);
        Input::InjectTouch(0, _mouseAt, TouchPhase::Ended);
        return true;
    case SDL_MOUSEWHEEL: {
        // The list under the pointer scrolls; a flipped ("natural") wheel reports the other way round.
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        engine::EventSystem::Scroll(MousePixels(e.wheel.mouseX, e.wheel.mouseY),
                                    {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        return true;
    }
    case SDL_FINGERDOWN: {
        int slot = FingerSlot(e.tfinger.fingerId, true);
        if (slot < 0) return false;
        _fingers[slot].at = FingerPixels(e.tfinger.x, e.tfinger.y);
        Input::InjectTouch(kFirstFingerId + slot, _fingers[slot].at, TouchPhase::Began);
        return true;
    }
    case SDL_FINGERMOTION: {
        int slot = FingerSlot(e.tfinger.fingerId, false);
        if (slot < 0) return false;
        _fingers[slot].at = FingerPixels(e.tfinger.x, e.tfinger.y);
        Input::InjectTouch(kFirstFingerId + slot, _fingers[slot].at, TouchPhase::Moved);
        return true;
    }
    case SDL_FINGERUP: {
        int slot = FingerSlot(e.tfinger.fingerId, false);
        if (slot < 0) return false;
        _fingers[slot].down = false;
        _fingers[slot].at = FingerPixels(e.tfinger.x, e.tfinger.y);
        Input::InjectTouch(kFirstFingerId + slot, _fingers[slot].at, TouchPhase::Ended);
        return true;
    }
    case SDL_KEYDOWN: {
        if (e.key.repeat) return true;
        const char* name = EngineKeyName(e.key.keysym);
        // A key already held counts as handled but sends no second key down.
        if (!name || _held[e.key.keysym.scancode]) return name != nullptr;
        // Only the pointer is kept, so the name's characters must stay valid until the key is
        // released.
        _held[e.key.keysym.scancode] = name;
        Input::InjectKeyDown(name);
        return true;
    }
    case SDL_KEYUP: {
        // A reference, so that clearing it below empties the table entry itself.
        const char*& name = _held[e.key.keysym.scancode];
        if (!name) return false;
        Input::InjectKeyUp(name);
        name = nullptr;
        return true;
    }
    default: return false;
    }
}

void WindowInput::ReleaseAll() {
    for (const char*& name : _held)
        if (name) {
            Input::InjectKeyUp(name);
            name = nullptr;
        }
    if (_mouseDown) {
        _mouseDown = false;
        // No event supplies a position here, so the touch is cancelled where it was last seen.
        Input::InjectTouch(0, _mouseAt, TouchPhase::Canceled);
    }
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i].down) {
            _fingers[i].down = false;
            Input::InjectTouch(kFirstFingerId + static_cast<int>(i), _fingers[i].at, TouchPhase::Canceled);
        }
}

} // namespace garden_app
