/*
 * Turns one finger's position, or a direction from the keys, into a stick direction and a handle
 * position. The first finger down is stored in _fingerId, and events from other fingers are
 * ignored until Release clears it.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/KeyControls.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::DeclareFields(Fields<Joystick>& f) {
    f.Optional("handle", &Joystick::handle).Optional("radius", &Joystick::radius).Optional("deadZone", &Joystick::deadZone);
}
ENGINE_REGISTER_COMPONENT(Joystick);

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (_fingerId >= 0) return;
    _fingerId = e.fingerId;
    PullTo(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.fingerId == _fingerId) PullTo(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.fingerId == _fingerId) Release();
}

void Joystick::OnEnable() {
    if (KeyControls* keys = KeyControls::Get()) keys->Add(this);
}

void Joystick::OnDisable() {
    // Centres the stick and frees the finger, so a disabled stick keeps no direction.
    Release();
    if (KeyControls* keys = KeyControls::Find()) keys->Remove(this);
}

float Joystick::Reach() const {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return 0;
    const Rect r = rt->rect();
    return radius > 0 ? radius : 0.5f * std::min(r.width, r.height);
}

void Joystick::SetKeyDirection(Vector2 direction) {
    // KeyControls repeats the direction each frame while keys are held, so they take over again
    // once the finger lifts.
    if (IsHeld()) return;
    _direction = Vector2::ClampMagnitude(direction, 1.0f);
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(_direction * Reach());
}

void Joystick::PullTo(Vector2 screenPoint) {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    const Rect r = rt->rect();
    const float reach = Reach();
    // Guards the division below; the negated test also stops a reach that is not a number.
    if (!(reach > 0)) return;
    const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // With a reach of 50, a finger (60, 80) from the centre gives (1.2, 1.6), clamped to (0.6,
    // 0.8), and the handle stops at (30, 40).
    const Vector2 pull = Vector2::ClampMagnitude((rt->ScreenToLocal(screenPoint) - centre) / reach, 1.0f);
    // The handle follows the pull even inside the dead zone; only the reported direction becomes
    // zero.
    _direction = pull.Magnitude() < deadZone ? Vector2::zero() : pull;
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(pull * reach);
}

void Joystick::Release() {
    _fingerId = -1;
    _direction = Vector2::zero();
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(Vector2::zero());
}

} // namespace engine
