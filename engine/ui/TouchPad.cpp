/*
 * Sums the drags of the one finger that owns the pad and stamps the sum with its frame number, so
 * an old sum reads as zero in later frames without being cleared.
 */
#include "engine/ui/TouchPad.h"

#include "engine/content/Content.h"
#include "engine/time/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TouchPad);

Vector2 TouchPad::Delta() const { return _fingerId >= 0 && _deltaFrame == Time::frameCount() ? _delta : Vector2::zero(); }

void TouchPad::OnPointerDown(const PointerEventData& e) {
    if (_fingerId < 0) _fingerId = e.fingerId;
}

void TouchPad::OnDrag(const PointerEventData& e) {
    if (e.fingerId != _fingerId) return;
    const long long frame = Time::frameCount();
    // Drags within one frame add up, (3, 0) and (2, 1) giving (5, 1); the first drag of another
    // frame starts afresh.
    _delta = _deltaFrame == frame ? _delta + e.delta : e.delta;
    _deltaFrame = frame;
}

void TouchPad::OnPointerUp(const PointerEventData& e) {
    if (e.fingerId == _fingerId) _fingerId = -1;
}

void TouchPad::OnDisable() { _fingerId = -1; }

} // namespace engine
