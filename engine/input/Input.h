#pragma once
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Screen coordinates in pixels, origin bottom-left, y up.
struct Touch {
    int fingerId = -1;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
};

// Touches and keys as this frame sees them. Injected events (tests, the input script, the window)
// queue up and take effect at the next BeginFrame, which the engine calls once per frame.
// Each touch and each key changes at most once per frame, so every change is seen for a frame:
// a later event for the same finger or key waits for the next frame (moves of a finger that
// already moved this frame merge into that move). An Ended or Canceled touch is reported for one
// frame, then removed.
class Input {
public:
    static constexpr int MaxTouches = 16;

    static int touchCount();
    // In the order the touches began; out of range gives a Touch with fingerId -1.
    static Touch GetTouch(int index);

    // Keys by name: "A".."Z", "0".."9", "Keypad0".."Keypad9", "Space", "Escape", "Return",
    // "Backspace", "Tab", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
    // "RightAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F1".."F12".
    // Unknown names read as not held.
    static bool GetKey(std::string_view name);
    // Pressed this frame.
    static bool GetKeyDown(std::string_view name);
    // Released this frame.
    static bool GetKeyUp(std::string_view name);
    static bool IsKeyName(std::string_view name);
    // The same by a key's number, for what asks every frame: looked up once by name, -1 when unknown
    // (an unknown key reads as not held).
    static int KeyCode(std::string_view name);
    static bool GetKey(int keyCode);
    static bool GetKeyDown(int keyCode);
    static bool GetKeyUp(int keyCode);

    // Began, Moved, Ended or Canceled; bad events (unknown finger, a second Began, too many touches)
    // are logged and dropped when their frame comes.
    static void InjectTouch(int fingerId, Vector2 position, TouchPhase phase);
    static void InjectKeyDown(std::string_view name);
    static void InjectKeyUp(std::string_view name);

    // Applies the queued events: the input of a new frame.
    static void BeginFrame();
    // No touches, no keys, nothing queued.
    static void Reset();
};

} // namespace engine
