#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class Fields;
class RectTransform;

// A value between minValue and maxValue, set by code or by touching and dragging along the slider's
// rect (left is minValue). onValueChanged is raised only when the value really changes.
class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    Event<Slider, float> onValueChanged;
    // Optional visuals: the fill's right anchor and the handle's anchors follow the value.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    bool wholeNumbers() const { return _wholeNumbers; }
    float value() const { return _value; }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    // The value is kept within the range (rounded, halves to even, with wholeNumbers); a change of
    // range or rounding that moves it notifies like SetValue.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);

    void Awake() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    static void DeclareFields(Fields<Slider>& f);

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screenPoint);
    void UpdateVisuals();

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
};

} // namespace engine
