/*
 * Turns each frame's touches and wheel turns into handler calls on UI objects. Run brings the
 * layout up to date first, because the hit tests read the draw list built there, then takes each
 * touch through press, move and release, then sends the wheel, and last cancels touches that
 * vanished. A slot in _pointers carries one finger's captured objects and positions from frame to
 * frame.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

namespace {

// Used at the press and again at the release, so a finger that slides between two children of one
// button still resolves to the same object and clicks.
GameObject* PressTarget(GameObject* hit) {
    return FindPointerHandler<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler>(hit);
}

} // namespace

bool EventSystem::IsPointerOverUI(int fingerId) {
    EventSystem* system = Find();
    // Free slots hold fingerId -1, so a negative id must be refused before the search or it would
    // match one of them.
    if (!system || fingerId < 0) return false;
    const Pointer* p = system->FindPointer(fingerId);
    return p && p->overUI;
}

void EventSystem::Scroll(Vector2 screenPoint, Vector2 notches) {
    EventSystem* system = Get();
    if (!system) return;
    system->_scrolled = true;
    system->_scrollAt = screenPoint;
    // Turns add up while the last point wins: (0, 1) and then (0, 2) before one dispatch scroll by
    // (0, 3) at the second point.
    system->_scrollNotches += notches;
}

void EventSystem::Register(Canvas* canvas) {
    // _canvases stays in enabling order, which settles ties between equal sort orders; a canvas
    // already listed keeps its place.
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}

void EventSystem::Unregister(Canvas* canvas) {
    std::erase(_canvases, canvas);
    _drawList.Forget(canvas);
}

// Parts watch from their Awake, which runs once.
void EventSystem::Watch(IWatchedUiSettings* part) { _watched.push_back(part); }

void EventSystem::Unwatch(IWatchedUiSettings* part) { std::erase(_watched, part); }

void EventSystem::RebuildLayout() {
    _drawList.Invalidate();
    RefreshLayout();
}

void EventSystem::RefreshLayout() {
    // Asked before the build, so fields written since the last layout count in this one.
    for (IWatchedUiSettings* part : _watched) part->CheckSettings();
    // Few canvases: an insertion sort keeps enabling order among equal sort orders and needs no buffer.
    _sorted.assign(_canvases.begin(), _canvases.end());
    // Only a strictly greater neighbour is swapped: A, B, C with orders 1, 0, 1 become B, A, C.
    for (std::size_t i = 1; i < _sorted.size(); ++i)
        for (std::size_t j = i; j > 0 && _sorted[j - 1]->sortOrder > _sorted[j]->sortOrder; --j)
            std::swap(_sorted[j - 1], _sorted[j]);
    _drawList.Build(_sorted);
}

EventSystem::Pointer* EventSystem::FindPointer(int fingerId) {
    for (Pointer& p : _pointers)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

EventSystem::Pointer* EventSystem::Claim(int fingerId) {
    for (Pointer& p : _pointers)
        if (p.fingerId < 0) {
            p = Pointer{};
            p.fingerId = fingerId;
            return &p;
        }
    // With every slot taken, Run skips the touch and tries again next frame. A touch that gets its
    // slot after its Began frame has captured nothing, so it presses and drags nothing.
    return nullptr;
}

void EventSystem::Run(const FrameTime&) {
    RefreshLayout();
    for (Pointer& p : _pointers) {
        // A touch reported as ended last frame is gone now.
        if (p.ended) p = Pointer{};
        p.seen = false;
    }

    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        Pointer* p = FindPointer(touch.fingerId);
        if (!p) p = Claim(touch.fingerId);
        if (!p) continue;
        p->seen = true;
        PointerEventData e;
        e.fingerId = touch.fingerId;
        e.position = touch.position;
        e.hit = HitTest(touch.position);
        p->overUI = e.hit != nullptr;
        // Has to come before pressPosition is copied into the event, since Press sets it. Move
        // then sees no movement in this frame and returns.
        if (touch.phase == TouchPhase::Began) Press(*p, e);
        e.pressPosition = p->pressPosition;
        Move(*p, e);
        if (touch.phase == TouchPhase::Ended) Release(*p, e, true);
        else if (touch.phase == TouchPhase::Canceled) Release(*p, e, false);
    }
    if (_scrolled) DispatchScroll();

    // A touch that vanished without ending (the input was reset) ends as a cancelled one.
    for (Pointer& p : _pointers) {
        if (p.fingerId < 0 || p.seen || p.ended) continue;
        PointerEventData e;
        e.fingerId = p.fingerId;
        // The last point a drag reached, or the press point if no drag moved it.
        e.position = p.lastDragPosition;
        e.pressPosition = p.pressPosition;
        Release(p, e, false);
        p = Pointer{};
    }
}

void EventSystem::DispatchScroll() {
    PointerEventData e;
    e.position = e.pressPosition = _scrollAt;
    e.scrollDelta = _scrollNotches;
    e.hit = HitTest(_scrollAt);
    // Cleared before the handler runs, so a Scroll called from inside it is kept for the next
    // dispatch.
    _scrolled = false;
    _scrollNotches = Vector2::zero();
    SendPointerEvent<IScrollHandler>(FindPointerHandler<IScrollHandler>(e.hit),
                                     [&](IScrollHandler& h) { h.OnScroll(e); });
}

void EventSystem::Press(Pointer& p, PointerEventData& e) {
    p.pressPosition = p.lastDragPosition = e.position;
    p.dragging = false;
    GameObject* pressed = PressTarget(e.hit);
    p.press = pressed;
    p.drag = FindPointerHandler<IDragHandler>(e.hit);
    e.pressPosition = e.position;
    SendPointerEvent<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(Pointer& p, PointerEventData& e) {
    GameObject* dragged = p.drag.Get();
    if (!dragged) return;
    if (!p.dragging) {
        if (e.position == p.pressPosition) return;
        GameObject* pressed = p.press.Get();
        // With a threshold of 10, a finger pressed at (100, 100) and now at (103, 104) has moved 5
        // and changes nothing yet. At (106, 108) it has moved 10, so the press is let go and the
        // drag begins with a delta of (6, 8).
        if (pressed && pressed != dragged) {
            if ((e.position - p.pressPosition).Magnitude() < dragThreshold) return;
            // The drag above takes the touch: the pressed object lets go without a click.
            SendPointerEvent<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            p.press.Reset();
        }
        p.dragging = true;
        e.delta = e.position - p.pressPosition;
        SendPointerEvent<IBeginDragHandler>(dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    // When the drag has just begun, lastDragPosition is still the press point, so OnDrag follows
    // OnBeginDrag in the same frame with the whole distance and no movement below the threshold is
    // lost.
    if (e.position == p.lastDragPosition) return;
    e.delta = e.position - p.lastDragPosition;
    p.lastDragPosition = e.position;
    SendPointerEvent<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(Pointer& p, PointerEventData& e, bool mayClick) {
    e.delta = Vector2::zero();
    if (GameObject* pressed = p.press.Get()) {
        SendPointerEvent<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        if (mayClick && PressTarget(e.hit) == pressed)
            SendPointerEvent<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // A drag that took the touch from a pressed object has emptied press, so this is then the only
    // call sent.
    if (p.dragging)
        SendPointerEvent<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    p.press.Reset();
    p.drag.Reset();
    p.dragging = false;
    // The slot is not freed here but at the start of the next Run, so IsPointerOverUI still knows
    // the finger for the rest of this frame.
    p.ended = true;
}

} // namespace engine
