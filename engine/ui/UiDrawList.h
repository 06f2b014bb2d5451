#pragma once
#include <cstddef>
#include <deque>
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiNode.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class Transform;

// Lays out every canvas and lists the drawn objects in draw order (canvases by sort order, then each
// tree in pre-order); later elements are drawn over earlier ones.
//
// A build lays out again only what changed since the last one: each UI object keeps its layout and its
// element (UiNode), changes mark the objects they touch (RectTransform says which), and a build walks down
// to the marked ones, lays out their subtrees (keeping every child whose place and frame stayed as they
// were) and splices their elements into the list. A build where nothing changed reads each canvas and
// nothing else. The buffers are kept between builds, so a frame allocates nothing once they have grown.
// The list points into the objects: it is valid until the scene changes, so rebuild it before reading it
// in a new frame.
//
// A scroll view's viewport takes the touches over it that nothing inside it takes (the gaps between
// rows, rows without an image of their own), so a list drags from anywhere over it, as a list does.
class UiDrawList {
public:
    // The elements in draw order.
    class Elements {
    public:
        class Iterator {
        public:
            using value_type = UiElement;
            using difference_type = std::ptrdiff_t;
            explicit Iterator(const UiElement* const* at = nullptr) : _at(at) {}
            const UiElement& operator*() const { return **_at; }
            const UiElement* operator->() const { return *_at; }
            Iterator& operator++() {
                ++_at;
                return *this;
            }
            Iterator operator++(int) {
                Iterator was = *this;
                ++_at;
                return was;
            }
            bool operator==(const Iterator&) const = default;

        private:
            const UiElement* const* _at;
        };
        explicit Elements(std::span<const UiElement* const> all) : _all(all) {}
        Iterator begin() const { return Iterator(_all.data()); }
        Iterator end() const { return Iterator(_all.data() + _all.size()); }
        std::size_t size() const { return _all.size(); }
        bool empty() const { return _all.empty(); }
        const UiElement& operator[](std::size_t i) const { return *_all[i]; }

    private:
        std::span<const UiElement* const> _all;
    };

    // `canvases` in draw order; only active root canvases are walked.
    void Build(std::span<Canvas* const> canvases);
    // The next build lays everything out, changed or not.
    void Invalidate() { _everything = true; }
    // A canvas is going: the list no longer follows its pointer.
    void Forget(const Canvas* canvas);

    Elements elements() const { return Elements(_order); }
    // UI objects the last build laid out (those it kept as they were not counted).
    std::size_t laidOut() const { return _laidOut; }
    // The object of the topmost touch target containing the point (a viewport counts as one), or null.
    GameObject* HitTest(Vector2 screenPoint) const;

private:
    // What a root canvas's tree hangs from; a change of it lays the whole tree out again.
    struct RootFrame {
        Rect rect;
        Vector2 at;
        float scale = 0;
        bool screenSpace = false;
    };
    // A root canvas's elements in the list, in draw order.
    struct Span {
        Canvas* canvas;
        RectTransform* root;
        std::size_t count = 0;
        RootFrame frame;
        // Not in the list yet.
        bool fresh = true;
    };
    struct Root {
        Canvas* canvas;
        RectTransform* rect;
    };
    static constexpr std::size_t kNowhere = ~std::size_t{0};

    bool SameRoots() const;
    // Puts the spans in the order of this build's roots, keeping each one's elements.
    void Reassemble();
    // Lays `rt` and its subtree out into _scratch. `oldAt` is where its elements are in the list (kNowhere
    // when they are not), so that children that did not change are copied from there.
    void Visit(RectTransform& rt, UiFrame walk, std::size_t oldAt, std::size_t depth);
    // Walks down to the marked objects below `rt` (itself unchanged), whose elements start at `at`.
    void Update(RectTransform& rt, std::size_t at);
    // Lays out a marked child of `parent` whose elements start at `at`, and puts them in the list.
    void Replace(RectTransform& rt, const RectTransform& parent, std::size_t at, std::size_t count);
    // Puts _scratch in the place of `count` elements from `at`.
    void Splice(std::size_t at, std::size_t count);
    static UiFrame Down(const UiFrame& walk, const Transform& child);
    static GameObject* Hit(const RectTransform& rt, Vector2 p);

    std::vector<const UiElement*> _order;
    std::vector<const UiElement*> _scratch;
    std::vector<const UiElement*> _spare;
    std::vector<Span> _spans;
    std::vector<Span> _nextSpans;
    std::vector<Root> _roots;
    // The kids each level of a walk had before (a deque: deeper levels join without moving the others).
    std::deque<std::vector<UiNode::Kid>> _oldKids;
    std::size_t _laidOut = 0;
    bool _everything = false;
};

} // namespace engine
