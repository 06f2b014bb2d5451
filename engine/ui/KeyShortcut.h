#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {

template <class T>

class Fields;

// Lets a desktop key work the control on its object as a finger would: KeyControls calls Press when the
// key goes down (the object's pointer-down handlers hear it) and Release when it comes up (pointer up,
// then a click). Key presses come as finger kFingerId, which no touch has.
class KeyShortcut final : public Component {
public:
    static constexpr int kFingerId = 1000;

    // An engine key name (see Input::GetKey), read when the control is enabled.
    std::string key;

    bool IsHeld() const { return _held; }
    void Press();
    void Release();
    int KeyCode() const { return _keyCode; }
    void OnEnable() override;
    // A control switched off lets go by itself; the key then starts a fresh press.
    void OnDisable() override;

    static void DeclareFields(Fields<KeyShortcut>& f);

private:
    bool _held = false;
    int _keyCode = -1;
};

} // namespace engine
