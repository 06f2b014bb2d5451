#pragma once
#include <vector>

#include "engine/PerEngine.h"
#include "engine/math/Vector.h"

namespace engine {

class Joystick;
class KeyShortcut;

// Desktop keys working the on-screen controls, whoever sent them (the keyboard in the window, an input
// script, a test): W/A/S/D and the arrows steer every stick, and a KeyShortcut presses its control on its
// key's press and lets go on its release. One per engine, made when the first stick or shortcut is
// enabled; it runs in the Pointers stage, after this frame's input, so a key's effect reaches the game in
// the same frame as a finger's would. Since input changes a key at most once a frame, a key tapped within
// one frame still presses once.
class KeyControls : public PerEngine<KeyControls> {
public:
    static constexpr Engine::Stage kStage = Engine::Stage::Pointers;

    // The walking keys held this frame as a stick direction: x right, y up, each -1..1, length at most 1.
    static Vector2 KeyStick();

    void Run(const FrameTime& frame);

    KeyControls(const KeyControls&) = delete;
    KeyControls& operator=(const KeyControls&) = delete;

private:
    friend class Joystick;
    friend class KeyShortcut;
    friend class PerEngine<KeyControls>;
    KeyControls() = default;

    // Enabled controls register and disabled ones leave, so no list holds a control across its end.
    void Add(Joystick* stick);
    void Remove(Joystick* stick);
    void Add(KeyShortcut* shortcut);
    void Remove(KeyShortcut* shortcut);

    std::vector<Joystick*> _sticks;
    std::vector<KeyShortcut*> _shortcuts;
    // This frame's shortcuts: a press may switch controls on or off, which changes the list.
    std::vector<KeyShortcut*> _running;
    // The keys steered the sticks last frame, so letting go of them centres the sticks once.
    bool _steering = false;
};

} // namespace engine
