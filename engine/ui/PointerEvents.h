#pragma once
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// What a pointer handler is told. Positions are screen pixels, origin bottom-left, y up.
struct PointerEventData {
    int fingerId = -1;
    Vector2 position;
    // Where the touch went down.
    Vector2 pressPosition;
    // Drag events: the movement since the previous drag event (since the press for the first).
    Vector2 delta;
    // Scroll events: wheel notches, x to the right and y away from the user (up the page).
    Vector2 scrollDelta;
    // The touch target under the pointer now, or null; valid during the call only.
    GameObject* hit = nullptr;
};

// Handlers are components that also implement one or more of these. An event goes to the nearest
// object, from the touch target up through its ancestors, that has an active, enabled handler for it;
// every such component on that object receives it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Down and up on the same object, without a drag having taken the touch away.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

// The object that handles this receives the begin and end of the drag too.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// The mouse wheel over the object (no finger: fingerId is -1).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& e) = 0;
};

} // namespace engine
