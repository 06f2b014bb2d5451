/*
 * Feeds touches and wheel scrolls to the event system and checks which object answers, and in what
 * order. Touch() describes a finger for the coming frame and Step() runs that frame, so the two
 * alternate throughout. Buttons count their clicks through a caller's int, while the recording
 * components append to one log shared by the fixture, which shows the order of events across
 * objects. The tests go from picking the topmost target, through clicks that bubble to a parent
 * and drags that take over a press, to objects destroyed while a finger is down.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <functional>

namespace ui_test {
namespace {

// Writes every pointer event it receives as "name.event" (drags with their delta).
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned. It must be set before the first event arrives, since Add writes through it;
    // MakeRecorder does so as soon as the component exists.
    std::vector<std::string>* log = nullptr;
    void Add(const char* what) { log->push_back(gameObject().name() + "." + what); }
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }
    void OnBeginDrag(const PointerEventData&) override { Add("begin"); }
    // The casts drop any fraction of the delta, so tests that read this text move fingers by whole
    // pixels. The temporary string lives until Add returns, and Add builds its own copy for the
    // log.
    void OnDrag(const PointerEventData& e) override {
        Add(("drag(" + std::to_string(static_cast<int>(e.delta.x)) + "," + std::to_string(static_cast<int>(e.delta.y)) + ")")
                .c_str());
    }
    void OnEndDrag(const PointerEventData&) override { Add("end"); }
};

// Takes presses and clicks, no drags.
class Presser : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Not owned, and to be set before the first event, as in Recorder. With no drag interface
    // here, a drag that starts on this object has to be taken by something above it in the
    // hierarchy.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { log->push_back(gameObject().name() + ".down"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back(gameObject().name() + ".up"); }
    void OnPointerClick(const PointerEventData&) override { log->push_back(gameObject().name() + ".click"); }
};

// Notes in Update whether finger 0 is over the UI, as game code reads it.
class OverUiProbe : public Component {
public:
    // Gains one entry per Update, so the index is the number of the Step that ran with the probe
    // present.
    std::vector<bool> seen;
    void Update() override { seen.push_back(EventSystem::IsPointerOverUI(0)); }
};

class EventSystemTest : public UiFixture {
protected:
    // Shared by all recorders in a test, so one comparison checks both what each object received
    // and how the events of different objects interleave.
    std::vector<std::string> log;

    // Target supplies the Image that touches hit, and the Button on the same object counts the
    // click. The listener keeps the raw pointer, so the int must outlive any click on the button.
    Button* MakeButton(const char* name, Rect r, int* clicks, Transform* parent = nullptr) {
        Image* image = Target(name, r, parent);
        auto* b = image->gameObject().AddComponent<Button>();
        b->onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }
    Recorder* MakeRecorder(const char* name, Rect r, Transform* parent = nullptr) {
        auto* rec = Target(name, r, parent)->gameObject().AddComponent<Recorder>();
        rec->log = &log;
        return rec;
    }
};

} // namespace

TEST_F(EventSystemTest, AClickThroughACanvasGroupThatBlocksNothingReachesTheElementBehind) {
    int behind = 0, front = 0;
    MakeButton("Behind", {0, 0, 1280, 720}, &behind);
    // The panel itself gets no Image. Front is placed relative to it and covers 150..250 in both
    // directions, so a tap at (200, 200) lies over both buttons and only the group's setting
    // decides between them.
    RectTransform* panel = Box("Panel", {100, 100, 400, 400});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    MakeButton("Front", {50, 50, 100, 100}, &front, &panel->transform());
    Step();

    group->blocksRaycasts = false;
    Tap({200, 200});
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(front, 0) << "nothing under a group that blocks nothing is a touch target";

    group->blocksRaycasts = true;
    Tap({200, 200});
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(front, 1);

    // A nested group that blocks nothing lets touches through even under a blocking one.
    auto* inner = engine.scene().Find("Front")->AddComponent<CanvasGroup>();
    // Set on Front itself while the panel's group still blocks, so the touch passes if either
    // group lets it through.
    inner->blocksRaycasts = false;
    Tap({200, 200});
    EXPECT_EQ(behind, 2);
    EXPECT_EQ(front, 1);
}

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameInteractableButton) {
    int a = 0, b = 0;
    Button* buttonA = MakeButton("A", {0, 0, 100, 100}, &a);
    MakeButton("B", {200, 0, 100, 100}, &b);
    // A button whose touch target is a child image: the click bubbles up to it.
    int parentClicks = 0;
    // The holder has no Image of its own, so the tap at (450, 50) can hit only the icon, which
    // covers 410..490.
    auto* holder = Box("Holder", {400, 0, 100, 100})->gameObject().AddComponent<Button>();
    holder->onClick.Subscribe([&parentClicks] { ++parentClicks; });
    Target("Icon", {10, 10, 80, 80}, &holder->transform());
    Step();

    Tap({50, 50});
    Tap({450, 50});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(parentClicks, 1) << "the image child hands the click to its button";

    // The second point is where the finger lifts. Neither button may count it: A was pressed but
    // not released on, B the reverse.
    Tap({50, 50}, {250, 50});
    EXPECT_EQ(a, 1) << "down on A, up on B";
    EXPECT_EQ(b, 0);

    Touch(0, {50, 50}, TouchPhase::Began);
    Step();
    // Cancelled on the very spot where it began, so only the phase distinguishes this from a
    // click.
    Touch(0, {50, 50}, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(a, 1) << "a cancelled touch ends without a click";

    buttonA->interactable = false;
    Tap({50, 50});
    EXPECT_EQ(a, 1);
    buttonA->interactable = true;
    auto* group = buttonA->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({50, 50});
    EXPECT_EQ(a, 1) << "a group that is not interactable switches its buttons off";
    group->interactable = true;
    Tap({50, 50});
    EXPECT_EQ(a, 2);

    // Listeners run in subscription order; removed ones no longer run.
    std::vector<int> order;
    // These join the counting listener that MakeButton subscribed, which stays throughout.
    SubscriptionId first = buttonA->onClick.Subscribe([&order] { order.push_back(1); });
    SubscriptionId second = buttonA->onClick.Subscribe([&order] { order.push_back(2); });
    Tap({50, 50});
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    buttonA->onClick.Unsubscribe(first);
    buttonA->onClick.Unsubscribe(second);
    Tap({50, 50});
    // One tap ran all three listeners and the next only the counter, so the count went 2, 3, 4
    // while the order list kept its two entries.
    EXPECT_EQ(a, 4) << "the listener that stayed still runs";
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(EventSystemTest, TheTopmostTargetFollowsSortOrderAndHierarchyAndSkipsWhatIsOff) {
    Image* under = Target("Under", {0, 0, 200, 200});
    Image* over = Target("Over", {0, 0, 200, 200}); // later sibling: drawn on top
    // Sort orders 5 and -5 put these canvases above and below the fixture's own canvas, which
    // holds Under and Over.
    Canvas* top = MakeCanvas("Top", 5);
    Image* popup = Target("Popup", {0, 0, 200, 200}, &top->transform());
    Canvas* bottom = MakeCanvas("Bottom", -5);
    Target("Far", {0, 0, 200, 200}, &bottom->transform());
    EventSystem* events = EventSystem::Get();

    struct Case {
        const char* change;
        std::function<void()> apply;
        const char* expected;
    };
    // The changes add up, so the order of the cases matters: each one removes the current winner
    // and exposes the next, from Popup through Over and Under to Far, and then nothing is left.
    // The last case brings Under and Over back while Popup and the bottom canvas stay off.
    const Case cases[] = {
        {"a higher sort order is on top", [] {}, "Popup"},
        {"an inactive object is skipped", [&] { popup->gameObject().SetActive(false); }, "Over"},
        {"a disabled image is skipped", [&] { over->SetEnabled(false); }, "Under"},
        {"raycastTarget off is skipped", [&] { under->raycastTarget = false; }, "Far"},
        {"a canvas switched off takes nothing", [&] { bottom->SetEnabled(false); }, ""},
        {"moving a sibling last puts it on top", [&] {
             under->raycastTarget = true;
             over->SetEnabled(true);
             // Over came later and so was on top; moving Under behind it in sibling order reverses
             // that.
             under->transform().SetAsLastSibling();
         }, "Under"},
    };
    for (const Case& c : cases) {
        c.apply();
        // Brings the element list up to date without running a frame, so that HitTest sees the
        // change just made.
        events->RefreshLayout();
        GameObject* hit = events->HitTest({100, 100});
        EXPECT_EQ(hit ? hit->name() : "", c.expected) << c.change;
    }
    EXPECT_EQ(events->HitTest({300, 300}), nullptr);
}

TEST_F(EventSystemTest, IsPointerOverUIAnswersForTheCurrentFrame) {
    Target("Pad", {0, 0, 200, 200});
    auto* probe = engine.scene().CreateGameObject("Probe")->AddComponent<OverUiProbe>();

    // On the pad, off it, back on, then lifted on it. The frame in which the finger lifts still
    // answers true; only the one after it is false.
    const struct {
        Vector2 at;
        TouchPhase phase;
    } frames[] = {{{100, 100}, TouchPhase::Began}, {{600, 100}, TouchPhase::Moved}, {{100, 100}, TouchPhase::Moved},
                  {{100, 100}, TouchPhase::Ended}};
    for (const auto& f : frames) {
        Touch(0, f.at, f.phase);
        Step();
    }
    // A frame with no touch at all, which gives the fifth answer.
    Step();
    Touch(0, {600, 100}, TouchPhase::Began);
    Step();
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false, true, true, false, false}))
        << "answers follow the touch's position, in the frame's Update, and end with the touch";
    EXPECT_FALSE(EventSystem::IsPointerOverUI(7)) << "unknown finger";
}

TEST_F(EventSystemTest, ADraggedTouchStaysWithItsHandlerAndReportsDeltasSinceTheLastDrag) {
    MakeRecorder("Pad", {0, 0, 200, 200});
    MakeRecorder("Other", {400, 0, 200, 200});
    Step();

    Touch(0, {100, 100}, TouchPhase::Began);
    Step();
    Step(); // held still: no drag
    // Five pixels of movement, and the drag begins at once, because the pad handles both the press
    // and the drag. In the scroll view test the same five pixels are not enough, as there the
    // press and the drag belong to different objects.
    Touch(0, {103, 104}, TouchPhase::Moved);
    Step();
    Touch(0, {500, 100}, TouchPhase::Moved); // over Other, still captured by Pad
    Step();
    Touch(0, {510, 100}, TouchPhase::Ended);
    Step();
    // Each delta is measured from the last reported point: (500, 100) - (103, 104) = (397, -4).
    // The lift also moved ten pixels, and that last piece arrives as a drag before the up.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad.down", "Pad.begin", "Pad.drag(3,4)", "Pad.drag(397,-4)",
                                             "Pad.drag(10,0)", "Pad.up", "Pad.end"}))
        << "no click: the touch ended over another object";

    log.clear();
    // Both fingers go down in the same frame, and finger 0's events are logged before finger 1's
    // in each frame.
    Touch(0, {100, 100}, TouchPhase::Began);
    Touch(1, {500, 100}, TouchPhase::Began);
    Step();
    Touch(0, {110, 100}, TouchPhase::Moved);
    Touch(1, {500, 120}, TouchPhase::Moved);
    Step();
    Touch(0, {110, 100}, TouchPhase::Canceled);
    Touch(1, {500, 120}, TouchPhase::Ended);
    Step();
    // Finger 1 also dragged, yet it still clicks, since it lifted over the object it pressed. The
    // click falls between the up and the end of the drag.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad.down", "Other.down", "Pad.begin", "Pad.drag(10,0)", "Other.begin",
                                             "Other.drag(0,20)", "Pad.up", "Pad.end", "Other.up", "Other.click",
                                             "Other.end"}))
        << "two touches, each captured by its own handler; the cancelled one gets no click";
}

TEST_F(EventSystemTest, AScrollViewBehindAButtonTakesTheTouchOnceItMovesFarEnough) {
    // The view drags; the row on it takes presses and clicks only.
    Recorder* view = MakeRecorder("View", {0, 0, 400, 400});
    // The row is a child of the view, so a drag it cannot handle finds the view above it.
    Target("Row", {0, 0, 400, 100}, &view->transform())->gameObject().AddComponent<Presser>()->log = &log;
    Step();

    Touch(0, {50, 50}, TouchPhase::Began);
    Step();
    Touch(0, {55, 50}, TouchPhase::Moved); // within the threshold
    Step();
    Touch(0, {55, 50}, TouchPhase::Ended);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Row.down", "Row.up", "Row.click"})) << "a shaky tap still clicks";

    log.clear();
    Touch(0, {50, 50}, TouchPhase::Began);
    Step();
    // Thirty pixels pass the threshold. The row gets its up before the view begins, and the first
    // drag reports all 30, so the distance covered before the takeover is not lost. The finger
    // lifts still over the row, which shows that it is the takeover that prevents the click.
    Touch(0, {50, 80}, TouchPhase::Moved);
    Step();
    Touch(0, {50, 80}, TouchPhase::Ended);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Row.down", "Row.up", "View.begin", "View.drag(0,30)", "View.end"}))
        << "the drag takes the touch and the row lets go without a click";
}

// A list on a panel: rows 100 high with 20 between them, drawn without a touch target of their own, each
// with a buy button. The list scrolls from wherever a finger starts over it, and by the wheel over it.
TEST_F(EventSystemTest, AListScrollsFromAnywhereOverItAndByTheWheelUnderThePointer) {
    int panelClicks = 0, buys = 0;
    // Covers the whole screen behind the list, so a touch that the list fails to take would have a
    // button to land on.
    MakeButton("Panel", {0, 0, 1280, 720}, &panelClicks);
    RectTransform* view = Box("View", {100, 100, 400, 300});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = Element("Content", &view->transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 0});
    auto* rows = content->gameObject().AddComponent<VerticalLayoutGroup>();
    rows->fitContent = true;
    rows->spacing = 20;
    for (int i = 0; i < 5; ++i) {
        RectTransform* row = Box(("Row" + std::to_string(i)).c_str(), {0, 0, 400, 100}, &content->transform());
        // Drawn but not touchable, so a finger on a row's bare part has to be taken by the scroll
        // view itself.
        row->gameObject().AddComponent<Image>()->raycastTarget = false;
        MakeButton("Buy", {300, 20, 80, 60}, &buys, &row->transform());
    }
    scroll->content = content;
    Step();
    // 5 x 100 + 4 x 20 = 580 of content in 300 of view.
    const float overhang = 280;

    struct Case {
        const char* from;
        Vector2 at;
    };
    // With the list at the top, Row0 spans y 300..400, the gap 280..300, and Row0's button x
    // 400..480 and y 320..380.
    for (const Case& c : {Case{"a row's bare part", {150, 350}}, Case{"the gap between rows", {150, 290}},
                          Case{"a buy button", {440, 350}}}) {
        SCOPED_TRACE(c.from);
        // Back to the top, so each case measures its 28 pixels from the same start: 1 - 28 / 280 =
        // 0.9.
        scroll->SetVerticalNormalizedPosition(1);
        Touch(0, c.at, TouchPhase::Began);
        Step();
        Touch(0, c.at + Vector2{0, 28}, TouchPhase::Moved);
        Step();
        Touch(0, c.at + Vector2{0, 28}, TouchPhase::Ended);
        Step();
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 28 / overhang, 1e-5f) << "the list follows the finger";
    }
    EXPECT_EQ(buys, 0) << "a drag from a button cancels its press";
    EXPECT_EQ(panelClicks, 0) << "no touch over the list reached the panel behind it";
    // The last case left the list 28 pixels up, so Row0's button now spans y 348..408 and this
    // point is still on it.
    Tap({440, 350});
    EXPECT_EQ(buys, 1) << "a tap on a button still buys";

    // Two notches toward the user go down the list; the wheel over the panel beside it moves nothing.
    scroll->SetVerticalNormalizedPosition(1);
    // Both notches arrive before one Step and must add up. Each moves the content by
    // scrollSensitivity pixels, and dividing by the 280 of overhang turns that into a position.
    EventSystem::Scroll({150, 350}, {0, -1});
    EventSystem::Scroll({150, 350}, {0, -1});
    Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 2 * scroll->scrollSensitivity / overhang, 1e-5f);
    // Ten notches up outweigh the two down, so the position runs into its upper limit and is
    // exactly 1.
    EventSystem::Scroll({440, 350}, {0, 10});
    Step();
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1) << "over a button too, clamped at the top";
    // The view ends at x = 500, so this point is over the panel only.
    EventSystem::Scroll({700, 350}, {0, -1});
    Step();
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(EventSystemTest, DestroyedElementsLeaveTheUiAtOnceAndHeldTouchesSurviveThem) {
    Image* icon = Target("Icon", {0, 0, 100, 100});
    // Kept because only the Image component is destroyed below; its object and RectTransform stay
    // and later carry the Text.
    RectTransform* iconRect = icon->GetComponent<RectTransform>();
    Step();
    Destroy(icon);
    EventSystem* events = EventSystem::Get();
    events->RefreshLayout();
    EXPECT_TRUE(events->elements().empty()) << "a destroyed image is gone before the frame ends";
    Step();
    auto* label = iconRect->gameObject().AddComponent<Text>();
    Step();
    // ASSERT, since the next lines read entry 0. That entry must hold the new Text and no trace of
    // the destroyed Image.
    ASSERT_EQ(events->elements().size(), 1u);
    EXPECT_EQ(events->elements()[0].text, label);
    EXPECT_EQ(events->elements()[0].image, nullptr);

    // The pressed object goes away while the finger is down, then a click destroys its own button.
    Recorder* pad = MakeRecorder("Pad", {200, 0, 100, 100});
    int clicks = 0;
    Button* once = MakeButton("Once", {400, 0, 100, 100}, &clicks);
    // Destroys the button's object from inside its own click, while the event is still being
    // delivered.
    once->onClick.Subscribe([once] { Destroy(&once->gameObject()); });
    Step();
    Touch(0, {250, 50}, TouchPhase::Began);
    Touch(1, {450, 50}, TouchPhase::Began);
    Step();
    // Destroyed between two frames, with finger 0 still down on it. The move and the lift that
    // follow must find no handler, so the log keeps only the first press.
    Destroy(&pad->gameObject());
    Touch(0, {260, 50}, TouchPhase::Moved);
    Touch(1, {450, 50}, TouchPhase::Ended);
    Step();
    Touch(0, {260, 50}, TouchPhase::Ended);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Pad.down"}));
    // The counting listener was subscribed before the destroying one, so the click is counted
    // once.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine.scene().Find("Once"), nullptr);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(1));
}

} // namespace ui_test
