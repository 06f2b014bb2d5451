/*
 * Turns the press and release of one key into pointer events on the component's own object.
 * OnEnable resolves the key name to a code and registers with KeyControls; Press and Release then
 * send to the handlers on this object only, not to its ancestors. The _held flag pairs the two, so
 * a repeated Press or a Release without a Press does nothing.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/ui/KeyControls.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

void KeyShortcut::DeclareFields(Fields<KeyShortcut>& f) {
    f.Field("key", &KeyShortcut::key);
}
ENGINE_REGISTER_COMPONENT(KeyShortcut);

namespace {
PointerEventData KeyEvent(GameObject& object) {
    PointerEventData e;
    e.fingerId = KeyShortcut::kFingerId;
    e.hit = &object;
    return e;
}
} // namespace

void KeyShortcut::OnEnable() {
    _keyCode = Input::KeyCode(key);
    if (KeyControls* keys = KeyControls::Get()) keys->Add(this);
}

void KeyShortcut::OnDisable() {
    // With the flag cleared, a Release that comes later returns early, so a press cut short by
    // disabling ends without a click.
    _held = false;
    if (KeyControls* keys = KeyControls::Find()) keys->Remove(this);
}

void KeyShortcut::Press() {
    if (_held || !isActiveAndEnabled()) return;
    _held = true;
    PointerEventData e = KeyEvent(gameObject());
    SendPointerEvent<IPointerDownHandler>(&gameObject(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void KeyShortcut::Release() {
    if (!_held) return;
    _held = false;
    PointerEventData e = KeyEvent(gameObject());
    SendPointerEvent<IPointerUpHandler>(&gameObject(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    SendPointerEvent<IPointerClickHandler>(&gameObject(),
                                           [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

} // namespace engine
