/*
 * Lays out elements on the fixture's canvas, whose reference resolution is 1280 x 720, and
 * compares the results in screen pixels, with y growing upwards and a rectangle's x and y at its
 * bottom left. A test sets the screen size or component fields, calls Step() to run the layout,
 * then reads rectangles back from the RectTransform and, in several tests, also from the event
 * system's element list. Later tests send touches through a scroll view and build whole canvases
 * from JSON templates, with both good and bad values.
 */
#include "tests/engine/ui/UiFixture.h"

#include <cmath>

#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/assets/Sprite.h"
#include "tests/support/ContentFolder.h"

namespace ui_test {
namespace {

// Allows a thousandth of a unit per field, because scales such as the square root of two leave
// rounding in the floats. The checks are EXPECT, so one wrong field does not hide the other three.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Searches the event system's element list for the entry whose rect is this very RectTransform,
// and gives null when the element has no entry. The result points at the list's entry, so read it
// straight away, as the callers do, rather than keeping it across a Step.
const UiElement* ElementOf(const RectTransform* rt) {
    for (const UiElement& e : EventSystem::Get()->elements())
        if (e.rect == rt) return &e;
    return nullptr;
}

using CanvasLayoutTest = UiFixture;

} // namespace

TEST_F(CanvasLayoutTest, TheCanvasScalesFromItsReferenceResolution) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // Match 0 follows the width and 1 the height. At 1280 x 1440 the width ratio is 1 and the
    // height ratio 2, and a match of 0.5 gives their geometric mean, sqrt(1 x 2) = 1.414, not the
    // average 1.5. At 1920 x 1080 both ratios are 1.5, so the match makes no difference.
    const Case cases[] = {
        {1280, 720, 0, 1},     {2560, 1440, 0, 2}, {1920, 1080, 0.5f, 1.5f},
        {1280, 1440, 0, 1},    {1280, 1440, 1, 2}, {1280, 1440, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        // The same canvas serves all cases, so each one sets both the screen size and the match
        // and inherits nothing from the case before.
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        Step();
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                                 std::to_string(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << what;
        // The canvas covers the screen in canvas units; its children's world positions are pixels.
        ExpectRect(canvas->GetComponent<RectTransform>()->rect(),
                   {-c.width / c.scale / 2, -c.height / c.scale / 2, c.width / c.scale, c.height / c.scale}, what);
        // The position is not divided by the scale: at 2560 x 1440 it is (1280, 720) in pixels,
        // while the rect is 1280 x 720 units around zero. Halves of whole numbers are exact
        // floats, so an exact comparison holds.
        EXPECT_EQ(canvas->transform().position(), (Vector3{c.width / 2.0f, c.height / 2.0f, 0})) << what;
    }
}

TEST_F(CanvasLayoutTest, AnchorsPivotPositionAndSizeGiveTheScreenRect) {
    Screen::SetSize(2560, 1440); // scale 2: canvas units are 1280 x 720 around the centre
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect screen;
    };
    // Top right corner: the anchor is pixel (2560, 1440), the offset (-10, -20) doubles to (-20,
    // -40), and the pivot at (2540, 1400) is the element's own top right, so 200 x 100 pixels
    // start at (2340, 1300). With stretched anchors the size is added to the anchored span: 1280 -
    // 20 = 1260 units, or 2520 pixels. The top bar mixes both: 1280 - 100 units wide but a plain
    // 60 high.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1180, 670, 200, 100}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {2340, 1300, 200, 100}},
        {"stretched inside a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {20, 40, 2520, 1360}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {10, 10, 20, 20}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-100, 60}, {100, 1300, 2360, 120}},
    };
    // Filled in the order of the cases, so made[i] and cases[i] belong together when one Step has
    // laid them all out.
    std::vector<RectTransform*> made;
    for (const Case& c : cases) {
        RectTransform* rt = Element(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        // The Image gives the element an entry in the event system's list, which ElementOf needs
        // below.
        rt->gameObject().AddComponent<Image>();
        made.push_back(rt);
    }
    Step();
    for (std::size_t i = 0; i < made.size(); ++i) {
        ExpectRect(made[i]->screenRect(), cases[i].screen, cases[i].name);
        const UiElement* drawn = ElementOf(made[i]);
        ASSERT_NE(drawn, nullptr) << cases[i].name;
        // The list entry has its own screenRect field, so it is checked apart from the one the
        // RectTransform reports.
        ExpectRect(drawn->screenRect, cases[i].screen, std::string(cases[i].name) + " (draw list)");
    }
}

TEST_F(CanvasLayoutTest, TheTransformFollowsTheLayoutAndADirectWriteIsReadBack) {
    RectTransform* corner = Element("Corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50});
    // Read before any Step, so a new element must already have its place. Half the canvas is (640,
    // 360), less the offset (10, 20).
    EXPECT_EQ(corner->transform().localPosition(), (Vector3{630, 340, 0})) << "pivot relative to the canvas centre";
    EXPECT_EQ(corner->worldPosition(), (Vector3{1270, 700, 0})) << "screen pixels";

    // A tween moving the Transform: the layout takes the new place as its anchored position.
    corner->transform().SetLocalPosition({600, 300, 5});
    // The anchor sits at (640, 360) from the centre, so writing (600, 300) means an offset of
    // (-40, -60).
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-40, -60}));
    // Anchors still rule: on a taller screen the corner follows the top right.
    Screen::SetSize(1280, 1440);
    // The width is unchanged, so the scale stays 1, but half the height grows from 360 to 720. The
    // offset taken from the direct write is kept: 640 - 40 = 600 and 720 - 60 = 660.
    Step();
    EXPECT_EQ(corner->transform().localPosition(), (Vector3{600, 660, 5})) << "z is left alone";
    ExpectRect(corner->screenRect(), {1140, 1330, 100, 50}, "corner");

    // A parent's local scale scales its children about its pivot.
    RectTransform* panel = Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // The panel's centre is pixel (640, 720). At half scale its 400 x 400 reaches only 100 pixels
    // each way, so its top right is (740, 820), and the badge, halved to 50 x 50, starts at (690,
    // 770).
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* badge = Element("Badge", &panel->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    badge->gameObject().AddComponent<Image>();
    Step();
    ExpectRect(badge->screenRect(), {690, 770, 50, 50}, "badge");
    ExpectRect(ElementOf(badge)->screenRect, {690, 770, 50, 50}, "badge (draw list)");
}

TEST_F(CanvasLayoutTest, LayoutGroupsPlaceActiveChildrenBySiblingOrder) {
    struct Case {
        const char* group;
        Rect first, second;
    };
    // The box's top left is (100, 400), and padding moves the start to (110, 395). The first child
    // is 20 high, so its y is 375. Horizontal: the next x is 110 + 30 + 7 = 147. Vertical: the
    // next y is 375 - 7 - 40 = 328. The grid ignores the children's own sizes: 395 - 80 = 315,
    // then 315 - 10 - 80 = 225.
    const Case cases[] = {
        {"horizontal", {110, 375, 30, 20}, {147, 355, 50, 40}},
        {"vertical", {110, 375, 30, 20}, {110, 328, 50, 40}},
        {"grid", {110, 315, 100, 80}, {110, 225, 100, 80}},
    };
    for (const Case& c : cases) {
        RectTransform* box = Box(c.group, {100, 100, 500, 300});
        LayoutGroup* group = nullptr;
        if (std::string(c.group) == "horizontal") {
            auto* h = box->gameObject().AddComponent<HorizontalLayoutGroup>();
            h->spacing = 7;
            group = h;
        } else if (std::string(c.group) == "vertical") {
            auto* v = box->gameObject().AddComponent<VerticalLayoutGroup>();
            v->spacing = 7;
            group = v;
        } else {
            auto* g = box->gameObject().AddComponent<GridLayoutGroup>();
            g->cellSize = {100, 80};
            g->spacing = {10, 10};
            // One column, so the second cell goes below the first and not beside it.
            g->constraintCount = 1;
            group = g;
        }
        // The first value is the left padding and the third the top.
        group->padding = {10, 0, 5, 0};
        RectTransform* a = Box("A", {0, 0, 50, 40}, &box->transform());
        // Inactive but 60 x 60, larger than its siblings: if it were counted, the child after it
        // would be visibly displaced.
        Box("B", {0, 0, 60, 60}, &box->transform())->gameObject().SetActive(false);
        RectTransform* last = Box("C", {0, 0, 30, 20}, &box->transform());
        // Created last but moved first, so the expected places hold only if the group follows
        // sibling order and not creation order.
        last->transform().SetAsFirstSibling();
        Step();
        ExpectRect(last->screenRect(), c.first, std::string(c.group) + ": first sibling");
        ExpectRect(a->screenRect(), c.second, std::string(c.group) + ": second (the inactive one is skipped)");
        // Switched off so that the next case's box, at the same place, is the only active one.
        box->gameObject().SetActive(false);
    }
}

TEST_F(CanvasLayoutTest, AScrollViewPlacesItsContentByNormalisedPositionAndClipsTouches) {
    Image* viewImage = Target("View", {100, 100, 200, 100});
    auto* scroll = viewImage->gameObject().AddComponent<ScrollRect>();
    // Anchored and pivoted at the view's top left, with height 0 because the layout group supplies
    // it.
    RectTransform* content = Element("Content", &viewImage->transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 0});
    auto* rows = content->gameObject().AddComponent<VerticalLayoutGroup>();
    // Makes the group size the content to its rows: 5 x 50 = 250. The top is at 200, so the bottom
    // lies at -50.
    rows->fitContent = true;
    for (int i = 0; i < 5; ++i) Target(("Row" + std::to_string(i)).c_str(), {0, 0, 400, 50}, &content->transform());
    scroll->content = content;
    Step();
    ExpectRect(content->screenRect(), {100, -50, 400, 250}, "fitted to its rows, at the top left");

    // The setters move the content at once, without a Step. The view spans x 100..300 and y
    // 100..200, so matching right edges put the content at 300 - 400 = -100, and matching bottom
    // edges put it at 100.
    scroll->SetHorizontalNormalizedPosition(1);
    scroll->SetVerticalNormalizedPosition(0);
    ExpectRect(content->screenRect(), {-100, 100, 400, 250}, "right and bottom edges on the viewport's");

    // Another Step before hit testing, so that the event system sees the rows where they were
    // scrolled to.
    Step();
    EventSystem* events = EventSystem::Get();
    GameObject* inside = events->HitTest({150, 120});
    EXPECT_EQ(inside ? inside->name() : "", "Row4");
    // Row1 now spans y 250..300 and does cover this point, but the view ends at 200, so the clip
    // must reject it.
    EXPECT_EQ(events->HitTest({150, 260}), nullptr) << "a row scrolled out of the viewport takes no touch";

    // Dragging moves the content with the finger and stops at the ends.
    Touch(0, {150, 150}, TouchPhase::Began);
    Step();
    Touch(0, {150, 120}, TouchPhase::Moved);
    Step();
    // 250 of content in a view of 100 leaves 150 to scroll. The finger went down 30 pixels, so the
    // content's y falls from 100 to 70 and the position rises from 0 to 30 / 150 = 0.2.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.2f, 1e-5f);
    EXPECT_NEAR(content->screenRect().y, 70, 1e-3f);
    // Far beyond both ends: rightwards stops at the left edge (0), downwards at the top (1).
    // Clamped values are exact, so they are compared without a tolerance.
    Touch(0, {900, -500}, TouchPhase::Moved);
    Step();
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    Touch(0, {900, -500}, TouchPhase::Ended);
    Step();
}

TEST_F(CanvasLayoutTest, UiComponentsLoadFromContent) {
    testing_support::ContentFolder folder;
    folder.Write("Data/Sprites/Dot.json", R"({"$type": "Sprite", "color": "#ff0000"})");
    // Some values lie outside their range: fillAmount is 1.5, and the slider holds 9 in a range of
    // 1..5. References such as "#fill" name the id of a child that appears later in the same
    // template.
    folder.Write("Templates/Hud.json", R"({"$template": {"name": "Hud", "components": [
        {"type": "Canvas", "referenceResolution": [640, 360], "sortOrder": 3},
        {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
      "children": [
        {"name": "Bar", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 40]},
          {"type": "Image", "sprite": "Data/Sprites/Dot", "fillMethod": "Radial360",
           "fillOrigin": "Top", "fillAmount": 1.5},
          {"type": "OutlineEffect", "distance": [2, -2]},
          {"type": "GridLayoutGroup", "cellSize": [20, 20], "padding": {"left": 4}}]},
        {"name": "Label", "components": [{"type": "RectTransform"},
          {"type": "Text", "text": "Hello", "fontSize": 20, "alignment": "MiddleCenter"}]},
        {"name": "Sens", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Slider", "minValue": 1, "maxValue": 5, "value": 9, "wholeNumbers": true, "fillRect": "#fill"}],
         "children": [{"name": "Fill", "id": "fill", "components": [{"type": "RectTransform"}]}]},
        {"name": "List", "components": [{"type": "RectTransform"}, {"type": "ScrollRect", "content": "#items",
          "horizontal": false, "verticalNormalizedPosition": 0.25}],
         "children": [{"name": "Items", "id": "items", "components": [{"type": "RectTransform"},
          {"type": "VerticalLayoutGroup", "spacing": 3}]}]},
        {"name": "Stick", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Joystick", "radius": 60, "deadZone": 0.1}, {"type": "Button", "interactable": false}]},
        {"name": "Look", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false},
          {"type": "TouchPad"}, {"type": "HorizontalLayoutGroup"}]}]}})");
    // A failed load ends the test here, before the template pointer is dereferenced below.
    ASSERT_TRUE(folder.Load()) << folder.ErrorText();

    GameObject* hud = Instantiate(*Resources::LoadTemplate("Templates/Hud"));
    ASSERT_NE(hud, nullptr);
    Step();
    // 1280 x 720 over a reference of 640 x 360.
    EXPECT_EQ(hud->GetComponent<Canvas>()->scaleFactor(), 2);
    auto* bar = hud->transform().Find("Bar")->gameObject().GetComponent<Image>();
    EXPECT_EQ(bar->sprite, Resources::Load<Sprite>("Data/Sprites/Dot"));
    EXPECT_EQ(bar->fillOrigin, FillOrigin::Top);
    EXPECT_EQ(bar->fillAmount(), 1) << "clamped";
    // The 40 units of height become 80 pixels hanging from the top edge: 720 - 80 = 640.
    ExpectRect(bar->GetComponent<RectTransform>()->screenRect(), {0, 640, 1280, 80}, "bar");
    auto* slider = hud->transform().Find("Sens")->gameObject().GetComponent<Slider>();
    EXPECT_EQ(slider->value(), 5);
    // The value was clamped to 5, and (5 - 1) / (5 - 1) fills the whole width.
    EXPECT_EQ(slider->fillRect->anchorMax().x, 1) << "the fill follows the value";
    auto* scroll = hud->transform().Find("List")->gameObject().GetComponent<ScrollRect>();
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    EXPECT_EQ(hud->transform().Find("Label")->gameObject().GetComponent<Text>()->alignment, TextAlignment::MiddleCenter);
    const UiElement* drawn = ElementOf(bar->GetComponent<RectTransform>());
    ASSERT_NE(drawn, nullptr);
    // The bar sets no alpha itself; the 0.5 comes from the CanvasGroup on the root.
    EXPECT_EQ(drawn->alpha, 0.5f);
    EXPECT_FALSE(drawn->touchTarget()) << "its canvas group blocks nothing";
    EXPECT_NE(drawn->outline, nullptr);
}

TEST_F(CanvasLayoutTest, BadAuthoredValuesAreLoggedAndGetSafeDefaults) {
    testing_support::ContentFolder folder;
    folder.Write("Templates/Bad.json", R"({"$template": {"name": "Bad", "components": [
        {"type": "Canvas", "referenceResolution": [0, 720], "matchWidthOrHeight": 3}],
      "children": [
        {"name": "Bar", "components": [{"type": "RectTransform"},
          {"type": "Image", "fillMethod": "Vertical", "fillOrigin": "Left"}]},
        {"name": "Sens", "components": [{"type": "RectTransform"}, {"type": "Slider", "minValue": 5, "maxValue": 1}]},
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fontSize": 0}]}]}})");
    ASSERT_TRUE(folder.Load()) << folder.ErrorText();
    // Capturing starts after the load, so the messages below must come from instantiating the
    // template and not from reading the file.
    LogCapture log;
    GameObject* bad = Instantiate(*Resources::LoadTemplate("Templates/Bad"));
    ASSERT_NE(bad, nullptr);

    for (const char* line : {"Canvas 'Bad': referenceResolution must be two positive sizes; the canvas is not scaled",
                             "Canvas 'Bad': matchWidthOrHeight must lie in 0..1; using 1",
                             "Image 'Bar': fill origin Left does not fit a Vertical fill; using Bottom",
                             "Slider 'Sens': maxValue must be a number not below minValue",
                             "Text 'Label': fontSize must be positive; using 14"})
        EXPECT_TRUE(log.ContainsError(line)) << line;
    // With a 1280 x 720 reference this screen would give a scale of 2, so a 1 shows that the bad
    // reference is not used.
    Screen::SetSize(2560, 1440);
    EXPECT_EQ(bad->GetComponent<Canvas>()->scaleFactor(), 1);
    EXPECT_EQ(bad->transform().Find("Bar")->gameObject().GetComponent<Image>()->fillOrigin, FillOrigin::Bottom);
    auto* slider = bad->transform().Find("Sens")->gameObject().GetComponent<Slider>();
    EXPECT_EQ(slider->minValue(), 5);
    // The maximum of 1 is raised to the minimum, which leaves a range of one point. The template
    // gives no value, so the 5 below can only come from that range.
    EXPECT_EQ(slider->maxValue(), 5);
    EXPECT_EQ(slider->value(), 5);
}

} // namespace ui_test
