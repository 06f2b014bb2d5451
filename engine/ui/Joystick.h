#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

template <class T>
class Fields;
class RectTransform;

// An on-screen stick: a touch on its rect (it needs a touch target, an image) pulls the handle
// toward the finger, at most `radius` from the rect's centre. Direction() is the pull over the
// radius, of length at most 1; zero inside the dead zone and once the finger lifts. The first finger
// down owns it until it lifts.
class Joystick final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    // The handle image; anchored at the stick's centre, it moves with the pull.
    Ref<RectTransform> handle;
    // In canvas units; 0 or less uses half the rect's smaller side.
    float radius = 0;
    // Pulls shorter than this fraction of the radius count as none.
    float deadZone = 0;

    Vector2 Direction() const { return _direction; }
    // A direction from keys (W/A/S/D, through KeyControls), clamped to length 1; a finger on the stick wins.
    void SetKeyDirection(Vector2 direction);
    bool IsHeld() const { return _fingerId >= 0; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(Fields<Joystick>& f);

private:
    void PullTo(Vector2 screenPoint);
    // How far the handle travels, in canvas units; 0 without a rect.
    float Reach() const;
    void Release();

    int _fingerId = -1;
    Vector2 _direction;
};

} // namespace engine
