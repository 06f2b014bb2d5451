/*
 * Keeps a value inside a range and shows it by moving the anchors of the fill and the handle. Code
 * and pointer input both end in Set, which constrains the value, stores it, updates the visuals
 * and then raises the event if asked to. Changes of range or rounding pass the current value
 * through Set again, so the stored value fits the new rules.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::DeclareFields(Fields<Slider>& f) {
    f.Optional("interactable", &Slider::interactable)
        .Optional("minValue", &Slider::_minValue)
        .Optional("maxValue", &Slider::_maxValue)
        .Optional("wholeNumbers", &Slider::_wholeNumbers)
        .Optional("value", &Slider::_value)
        .Optional("fillRect", &Slider::fillRect)
        .Optional("handleRect", &Slider::handleRect);
}
ENGINE_REGISTER_COMPONENT(Slider);

void Slider::Awake() {
    // Written as a negated test so that not-a-number bounds are caught as well. The range then
    // shrinks to its minimum: 5 to 2 becomes 5 to 5. The value is assigned directly below, so
    // start-up raises no event.
    if (!(std::isfinite(_minValue) && std::isfinite(_maxValue) && _maxValue >= _minValue)) {
        if (!std::isfinite(_minValue)) _minValue = 0;
        Debug::LogError("Slider '" + gameObject().name() +
                        "': maxValue must be a number not below minValue; the range is " + std::to_string(_minValue) +
                        " alone");
        _maxValue = _minValue;
    }
    _value = Constrain(_value);
    UpdateVisuals();
}

float Slider::Constrain(float v) const {
    // Rounding comes before the clamp, so the bounds have the last word: in a range of 0 to 2.5,
    // 2.6 rounds to 3 and ends at 2.5.
    if (_wholeNumbers) v = Mathf::Round(v);
    // Not-a-number fails both tests and lands on minValue.
    return v >= _minValue ? (v <= _maxValue ? v : _maxValue) : _minValue;
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return _maxValue > _minValue ? (_value - _minValue) / (_maxValue - _minValue) : 0.0f;
}

void Slider::Set(float v, bool notify) {
    v = Constrain(v);
    // Compared after constraining, so pushing further past an end the value already rests on stays
    // silent.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(_value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) {
        Debug::LogError("Slider '" + gameObject().name() + "': minValue must be a number; unchanged");
        return;
    }
    _minValue = v;
    // The other bound is pushed along, which keeps minValue <= maxValue: 0 to 10 with a new
    // minimum of 12 becomes 12 to 12.
    if (_maxValue < v) _maxValue = v;
    Set(_value, true);
    // Set returns early when the value stays the same, yet its fraction of the range may have
    // moved: 5 is halfway in 0 to 10 but at 0 in 5 to 10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) {
        Debug::LogError("Slider '" + gameObject().name() + "': maxValue must be a number; unchanged");
        return;
    }
    _maxValue = v;
    if (_minValue > v) _minValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) fill->SetAnchors({0, fill->anchorMin().y}, {t, fill->anchorMax().y});
    if (RectTransform* handle = handleRect.Get())
        handle->SetAnchors({t, handle->anchorMin().y}, {t, handle->anchorMax().y});
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    if (!IsInteractable()) return;
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    const Rect r = rt->rect();
    if (!(r.width > 0)) return;
    // r.x is the left edge relative to the pivot. With a width of 200 and a centred pivot it is
    // -100, so a touch at local x 50 gives 150 / 200 = 0.75.
    const float t = Mathf::Clamp01((rt->ScreenToLocal(screenPoint).x - r.x) / r.width);
    SetValue(Mathf::LerpUnclamped(_minValue, _maxValue, t));
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

} // namespace engine
