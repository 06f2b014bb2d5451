#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// A drag area for looking around (it needs a touch target, an image, over the area). Delta() is the
// finger's movement in screen pixels during this frame, zero in frames without movement and when no
// finger holds the pad. The first finger down owns it until it lifts.
class TouchPad final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    Vector2 Delta() const;
    bool IsPressed() const { return _fingerId >= 0; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    int _fingerId = -1;
    Vector2 _delta;
    long long _deltaFrame = -1;
};

} // namespace engine
