/*
 * Turns injected touch and key events into the input state that one frame sees. The Inject calls
 * only append to a pending queue; BeginFrame ages the last frame's state, applies the queue in
 * order and puts back the events that must wait for a later frame. The query methods read the
 * result and change nothing, so their answers hold until the next BeginFrame or Reset. Everything
 * lives in one shared object without a lock, so calls belong on one thread.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A name's position here is its key code ("A" is 0, "0" is 26) and its index in InputState::keys,
// so inserting or reordering names changes what KeyCode returns. Matching is exact, case included.
constexpr std::string_view KeyNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8",
    "Keypad9", "Space", "Escape", "Return", "Backspace", "Tab", "LeftShift", "RightShift", "LeftControl",
    "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F1", "F2",
    "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
constexpr int KeyCount = static_cast<int>(std::size(KeyNames));

int KeyIndex(std::string_view name) {
    for (int i = 0; i < KeyCount; ++i)
        if (KeyNames[i] == name) return i;
    return -1;
}

// held lasts from press to release across frames; down and up mark the change itself and are
// cleared by the next BeginFrame.
struct KeyState {
    bool held = false, down = false, up = false;
    // Changed this frame / has an event waiting for a later frame: later events of this key wait too.
    bool changed = false, blocked = false;
};

struct TouchSlot {
    Touch touch;
    // Position when the frame began. deltaPosition is measured from here, so moves merged into one
    // frame add up.
    Vector2 frameStart;
    bool changed = false, blocked = false;
};

enum class EventKind { Touch, KeyDown, KeyUp };

struct InputEvent {
    EventKind kind;
    int id; // finger id, or key index
    Vector2 position;
    TouchPhase phase;
};

struct InputState {
    std::array<KeyState, KeyCount> keys{};
    // Live touches fill the first touchCount slots without gaps, oldest first; what lies beyond is
    // stale.
    std::array<TouchSlot, Input::MaxTouches> touches{};
    int touchCount = 0;
    // Double-buffered so a frame's events are applied without allocating.
    std::vector<InputEvent> pending, applying;

    InputState() {
        // A starting capacity, not a limit: a longer queue just allocates.
        pending.reserve(256);
        applying.reserve(256);
    }
};

InputState& State() {
    static InputState state;
    return state;
}

TouchSlot* FindTouch(InputState& s, int fingerId) {
    for (int i = 0; i < s.touchCount; ++i)
        if (s.touches[i].touch.fingerId == fingerId) return &s.touches[i];
    return nullptr;
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    default: return "canceled";
    }
}

// True when the event must wait for the next frame.
bool ApplyTouch(InputState& s, const InputEvent& e) {
    TouchSlot* slot = FindTouch(s, e.id);
    // Once one event of a finger waits, its later ones must too, or they would overtake it: with
    // Moved, Ended, Began queued, the Ended waits and the Began has to stay behind it.
    if (slot && slot->blocked) return true;
    if (e.phase == TouchPhase::Began) {
        if (slot) {
            // The slot may hold a touch that ended this frame. The next BeginFrame removes it
            // first, and the waiting Began then starts a new touch.
            if (slot->changed) return true;
            Debug::LogError("Input: touch " + std::to_string(e.id) + " began while already down; ignored");
            return false;
        }
        // Touches that ended this frame still take up a slot here. A refused touch is dropped, not
        // queued, so its later moves and its end are logged as well.
        if (s.touchCount == Input::MaxTouches) {
            Debug::LogError("Input: more than " + std::to_string(Input::MaxTouches) + " touches; touch " +
                            std::to_string(e.id) + " ignored");
            return false;
        }
        // Marked changed at once, so an Ended in the same batch waits and a quick tap still shows
        // as Began for one frame.
        TouchSlot& added = s.touches[s.touchCount++];
        added = TouchSlot{Touch{e.id, e.position, Vector2::zero(), TouchPhase::Began}, e.position, true, false};
        return false;
    }
    if (!slot) {
        Debug::LogError("Input: touch " + std::to_string(e.id) + " " + PhaseName(e.phase) +
                        " without being down; ignored");
        return false;
    }
    if (slot->changed) {
        // Moves merge into this frame's move; any other change waits.
        if (!(e.phase == TouchPhase::Moved && slot->touch.phase == TouchPhase::Moved)) return true;
    }
    slot->touch.phase = e.phase;
    slot->touch.position = e.position;
    // Measured from the frame's start, not from the last event: starting at x = 10, moves to 14
    // and then 20 give a delta of 10.
    slot->touch.deltaPosition = e.position - slot->frameStart;
    slot->changed = true;
    return false;
}

bool ApplyKey(InputState& s, const InputEvent& e) {
    KeyState& k = s.keys[e.id];
    // A press and a release queued together therefore take two frames: down in the first, up in
    // the second.
    if (k.blocked || k.changed) return true;
    bool press = e.kind == EventKind::KeyDown;
    // A press of a held key or a release of a free one changes nothing.
    if (k.held == press) return false;
    k.held = press;
    (press ? k.down : k.up) = true;
    k.changed = true;
    return false;
}

void Queue(InputEvent e) { State().pending.push_back(e); }

int KeyForInjection(std::string_view name) {
    int key = KeyIndex(name);
    if (key < 0) Debug::LogError("Input: unknown key name \"" + std::string(name) + "\"; ignored");
    return key;
}

} // namespace

int Input::touchCount() { return State().touchCount; }

Touch Input::GetTouch(int index) {
    auto& s = State();
    if (index < 0 || index >= s.touchCount) return Touch{};
    return s.touches[index].touch;
}

int Input::KeyCode(std::string_view name) { return KeyIndex(name); }

bool Input::GetKey(int keyCode) { return keyCode >= 0 && keyCode < KeyCount && State().keys[keyCode].held; }

bool Input::GetKeyDown(int keyCode) { return keyCode >= 0 && keyCode < KeyCount && State().keys[keyCode].down; }

bool Input::GetKeyUp(int keyCode) { return keyCode >= 0 && keyCode < KeyCount && State().keys[keyCode].up; }

bool Input::GetKey(std::string_view name) { return GetKey(KeyIndex(name)); }

bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(KeyIndex(name)); }

bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(KeyIndex(name)); }

bool Input::IsKeyName(std::string_view name) { return KeyIndex(name) >= 0; }

void Input::InjectTouch(int fingerId, Vector2 position, TouchPhase phase) {
    // Stationary is what BeginFrame gives a touch that has no event, so it is never an event
    // itself.
    if (phase == TouchPhase::Stationary) {
        Debug::LogError("Input: a stationary touch cannot be injected; ignored");
        return;
    }
    Queue({EventKind::Touch, fingerId, position, phase});
}

void Input::InjectKeyDown(std::string_view name) {
    if (int key = KeyForInjection(name); key >= 0) Queue({EventKind::KeyDown, key, {}, TouchPhase::Began});
}

void Input::InjectKeyUp(std::string_view name) {
    if (int key = KeyForInjection(name); key >= 0) Queue({EventKind::KeyUp, key, {}, TouchPhase::Ended});
}

void Input::BeginFrame() {
    auto& s = State();

    // Touches that ended last frame are gone; the others hold still until an event says otherwise.
    int kept = 0;
    for (int i = 0; i < s.touchCount; ++i) {
        TouchPhase phase = s.touches[i].touch.phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) continue;
        // Closes the gaps in place. kept never passes i, so no slot is overwritten before it is
        // read: if slot 1 of three has ended, slot 2 moves into it and the order stays.
        TouchSlot& slot = s.touches[kept++];
        slot = s.touches[i];
        slot.touch.phase = TouchPhase::Stationary;
        slot.touch.deltaPosition = Vector2::zero();
        slot.frameStart = slot.touch.position;
        slot.changed = slot.blocked = false;
    }
    s.touchCount = kept;
    // held is left alone: a key stays held until its release is applied.
    for (auto& k : s.keys) k.down = k.up = k.changed = k.blocked = false;

    // Events that must wait go back to the front of the queue, in their order.
    std::swap(s.pending, s.applying);
    for (const InputEvent& e : s.applying) {
        bool wait = e.kind == EventKind::Touch ? ApplyTouch(s, e) : ApplyKey(s, e);
        if (!wait) continue;
        // pending is the buffer emptied last frame, so waiting events end up ahead of anything
        // injected after this call.
        s.pending.push_back(e);
        if (e.kind == EventKind::Touch) {
            if (TouchSlot* slot = FindTouch(s, e.id)) slot->blocked = true;
        } else {
            s.keys[e.id].blocked = true;
        }
    }
    // Without this, the next swap would make the events just handled pending again.
    s.applying.clear();
}

void Input::Reset() {
    auto& s = State();
    // Held keys and live touches vanish here without an up or an Ended being reported.
    s.keys = {};
    s.touches = {};
    s.touchCount = 0;
    s.pending.clear();
    s.applying.clear();
}

} // namespace engine
