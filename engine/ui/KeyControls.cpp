/*
 * Reads the keyboard state once a frame and passes it to the registered sticks and shortcuts.
 * Sticks are steered first, so a control pressed by a shortcut already finds this frame's
 * direction on them.
 */
#include "engine/ui/KeyControls.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyShortcut.h"

namespace engine {
namespace {

struct WalkingKeys {
    int w, a, s, d, up, left, down, right;
};

const WalkingKeys& Keys() {
    // The key names are looked up on the first call only and kept for later frames.
    static const WalkingKeys keys{Input::KeyCode("W"),         Input::KeyCode("A"),
                                  Input::KeyCode("S"),         Input::KeyCode("D"),
                                  Input::KeyCode("UpArrow"),   Input::KeyCode("LeftArrow"),
                                  Input::KeyCode("DownArrow"), Input::KeyCode("RightArrow")};
    return keys;
}

// Opposite keys held together cancel to 0, and two keys for the same side count once.
float Axis(int plus, int plusToo, int minus, int minusToo) {
    const bool up = Input::GetKey(plus) || Input::GetKey(plusToo);
    const bool down = Input::GetKey(minus) || Input::GetKey(minusToo);
    return (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

} // namespace

Vector2 KeyControls::KeyStick() {
    const WalkingKeys& k = Keys();
    // W and D together give (1, 1), shortened to about (0.71, 0.71), so a diagonal is no faster
    // than a straight line.
    return Vector2::ClampMagnitude({Axis(k.d, k.right, k.a, k.left), Axis(k.w, k.up, k.s, k.down)}, 1.0f);
}

void KeyControls::Run(const FrameTime&) {
    const Vector2 stick = KeyStick();
    const bool steering = stick != Vector2::zero();
    // Idle keys leave the sticks alone. In the first frame after the keys let go, _steering is
    // still true, so a zero direction is sent once.
    if (steering || _steering)
        for (Joystick* j : _sticks) j->SetKeyDirection(stick);
    _steering = steering;

    _running.assign(_shortcuts.begin(), _shortcuts.end());
    for (KeyShortcut* shortcut : _running) {
        const int key = shortcut->KeyCode();
        if (Input::GetKeyDown(key)) shortcut->Press();
        else if (Input::GetKeyUp(key)) shortcut->Release();
    }
}

void KeyControls::Add(Joystick* stick) { AddOnce(_sticks, stick); }
void KeyControls::Remove(Joystick* stick) { std::erase(_sticks, stick); }
void KeyControls::Add(KeyShortcut* shortcut) { AddOnce(_shortcuts, shortcut); }
void KeyControls::Remove(KeyShortcut* shortcut) { std::erase(_shortcuts, shortcut); }

} // namespace engine
