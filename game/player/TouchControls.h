#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// The touch-look pad: a drag on its area gives the view a turn. The drag value is the finger's last
// movement times touchMultiplier; it lasts touchDuration seconds of physics steps without a further
// drag while the finger stays down, and drops to zero the moment the finger lifts. The first finger
// down owns the pad until it lifts, is cancelled or the pad goes away.
//
// The pad covers the view of the world, so its finger is also the tap tools' pointer: a touch that
// began on another HUD control never reaches the world behind it.
class TouchLook : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragHandler {
public:
    engine::Vector2 touchMultiplier;
    float touchDuration = 0.5f;

    engine::Vector2 TouchDist() const { return _touchDist; }
    bool IsPointerDown() const { return _isPointerDown; }
    // The pad's finger went down in this frame.
    bool PointerWentDownThisFrame() const;
    // Screen point of the pad's finger: where it went down, then where it last moved; kept after it lifts.
    engine::Vector2 PointerPosition() const { return _pointerPosition; }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void FixedUpdate() override;
    void OnDisable() override;

    template <class F>

    static void DeclareFields(F& f) {
        f.Field("touchMultiplier", &TouchLook::touchMultiplier)
            .Optional("touchDuration", &TouchLook::touchDuration);
    }

private:
    void Release();

    engine::Vector2 _touchDist;
    bool _isPointerDown = false;
    float _timeSinceLastDrag = 0;
    int _fingerId = -1;
    engine::Vector2 _pointerPosition;
    // Frame count of the last touch-down; -1 before the first.
    long long _downFrame = -1;
};

// A button that reports being held: pressed from the touch going down until it lifts (or is cancelled,
// or the button goes away), and clicked once per completed click.
class JSCustomButton : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
public:
    bool isButtonPressed = false;
    bool isButtonClicked = false;

    bool IsButtonPressed() const { return isButtonPressed; }
    bool IsButtonReleased() const { return !isButtonPressed; }
    // Reports a click once.
    bool IsButtonClicked();

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;
    void OnDisable() override;

private:
    int _fingerId = -1;
};

} // namespace game
