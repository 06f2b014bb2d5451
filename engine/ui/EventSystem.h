#pragma once
#include <array>
#include <vector>

#include "engine/PerEngine.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/IWatchedUiSettings.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class GameObject;

// Sends the touches of each frame to the UI. One per engine (see PerEngine), made when the first canvas
// is enabled; it runs in the engine's Pointers stage.
//
// Each frame it lays out the canvases (again only where something changed, see UiDrawList), then for each
// touch finds the topmost touch target under it. A touch going down presses the nearest object, from that target upwards, with a
// down, up or click handler, and picks the nearest with a drag handler; both stay captured by that
// touch until it ends, so several touches work at once. Up goes to the pressed object, then a click
// when the touch ends over the same object. Movement drags: at once when the pressed object is the
// drag handler itself (or nothing was pressed), otherwise once the finger has moved dragThreshold
// pixels, and then the press is let go without a click (a scroll view behind a button). A cancelled
// touch ends as an up without a click. The mouse wheel scrolls the nearest scroll handler above the
// topmost touch target under the pointer.
class EventSystem : public PerEngine<EventSystem> {
public:
    static constexpr Engine::Stage kStage = Engine::Stage::Pointers;

    // Whether that touch was over a touch target at this frame's dispatch (false for unknown fingers).
    static bool IsPointerOverUI(int fingerId);
    // The mouse wheel turned by `notches` (x right, y away from the user) with the pointer at
    // `screenPoint`, for the next dispatch; turns before it add up.
    static void Scroll(Vector2 screenPoint, Vector2 notches);

    // Screen pixels a finger moves before a drag handler above the pressed object takes the touch.
    float dragThreshold = 10;

    // Brings the layout and the draw list up to date with what changed; the window calls it before drawing.
    void RefreshLayout();
    // The same, laying out everything from scratch whether it changed or not (RefreshLayout's answer must
    // be the same).
    void RebuildLayout();
    // As of the last RefreshLayout (this frame's dispatch).
    UiDrawList::Elements elements() const { return _drawList.elements(); }
    GameObject* HitTest(Vector2 screenPoint) const { return _drawList.HitTest(screenPoint); }
    // UI objects the last RefreshLayout laid out again.
    std::size_t laidOut() const { return _drawList.laidOut(); }

    // For the parts whose public fields decide the layout: asked at every layout (IWatchedUiSettings).
    void Watch(IWatchedUiSettings* part);
    void Unwatch(IWatchedUiSettings* part);

    // One frame of dispatch.
    void Run(const FrameTime& frame);

    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

private:
    friend class Canvas;
    friend class PerEngine<EventSystem>;
    EventSystem() = default;

    struct Pointer {
        int fingerId = -1;
        bool seen = false;
        bool ended = false;
        bool overUI = false;
        bool dragging = false;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Vector2 pressPosition;
        Vector2 lastDragPosition;
    };

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    Pointer* FindPointer(int fingerId);
    Pointer* Claim(int fingerId);
    void Press(Pointer& p, PointerEventData& e);
    void Move(Pointer& p, PointerEventData& e);
    void Release(Pointer& p, PointerEventData& e, bool mayClick);
    void DispatchScroll();

    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _sorted;
    std::vector<IWatchedUiSettings*> _watched;
    UiDrawList _drawList;
    std::array<Pointer, Input::MaxTouches> _pointers;
    bool _scrolled = false;
    Vector2 _scrollAt;
    Vector2 _scrollNotches;
};

} // namespace engine
