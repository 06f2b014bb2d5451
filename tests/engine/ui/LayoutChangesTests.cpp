/*
 * Puts a HUD through a run of changes and checks the layout kept up to date against one built from
 * nothing. SetUp builds the screen for each test and runs one frame; the tests then change it
 * through the kept pointers. `RefreshLayout` handles what changed, `RebuildLayout` starts over,
 * and `Describe` turns the state either one leaves into text to compare. The first test asks
 * whether both agree, the second how many elements a refresh laid out. The expected counts rest on
 * the objects made in SetUp, so a new child of the panel there changes them.
 */
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <sstream>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OutlineEffect.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

// A HUD with a bit of everything: a faded panel holding a grid of cells, a scroll view fitted to its rows,
// a stick with its handle, a scaled badge with an outlined label, a popup canvas above and a world-space
// label canvas.
class LayoutChangesTest : public UiFixture {
protected:
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    GridLayoutGroup* grid = nullptr;
    // In order of creation, not of siblings: `cells[4]` is still Cell4 after it is moved first in
    // the grid. A destroyed cell keeps its slot, so its entry must not be used once the frame has
    // freed it.
    std::vector<RectTransform*> cells;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> rows;
    RectTransform* handle = nullptr;
    RectTransform* badge = nullptr;
    Canvas* popup = nullptr;
    Canvas* world = nullptr;
    RectTransform* label = nullptr;
    EventSystem* events = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        panel = Box("Panel", {40, 300, 500, 400});
        panel->gameObject().AddComponent<Image>();
        group = panel->gameObject().AddComponent<CanvasGroup>();
        group->alpha = 0.8f;
        // Stretched over the panel less 20 units each way, so 500 x 400 gives a grid of 480 x 380,
        // and it follows when the panel grows.
        RectTransform* gridBox = Element("Grid", &panel->transform(), {0, 0}, {1, 1}, {0, 1}, {0, 0}, {-20, -20});
        grid = gridBox->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {90, 110};
        grid->spacing = {6, 6};
        for (int i = 0; i < 6; ++i) cells.push_back(Cell(("Cell" + std::to_string(i)).c_str(), &gridBox->transform()));

        Image* view = Target("Scroll", {600, 100, 300, 200});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        // Stretched across the view's top edge with no height of its own; the height comes from
        // the list fitting it to the rows.
        content = Element("Content", &view->transform(), {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
        auto* list = content->gameObject().AddComponent<VerticalLayoutGroup>();
        list->fitContent = true;
        list->spacing = 4;
        scroll->content = content;
        // Eight rows of 40 with 4 between them take 8 * 40 + 7 * 4 = 348 units, more than the
        // view's 200, so there is something to scroll and to clip.
        for (int i = 0; i < 8; ++i) rows.push_back(Target(("Row" + std::to_string(i)).c_str(), {0, 0, 280, 40},
                                                          &content->transform())->GetComponent<RectTransform>());

        Image* stick = Target("Stick", {950, 40, 200, 200});
        handle = Element("Handle", &stick->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
        handle->gameObject().AddComponent<Image>();

        RectTransform* holder = Box("Holder", {1000, 500, 200, 100});
        // The scale sits on the parent, so the 200 x 100 badge is drawn 300 x 150 without a change
        // to its own transform. A change of this scale has to reach the child.
        holder->transform().SetLocalScale({1.5f, 1.5f, 1});
        badge = Element("Badge", &holder->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        badge->gameObject().AddComponent<Text>()->text = "12";
        badge->gameObject().AddComponent<OutlineEffect>();

        // Order 5 puts it above the main canvas at 0. The sheet starts at x = 500 and the panel
        // ends at 540, so in the strip they share the touch result depends on which canvas is on
        // top.
        popup = MakeCanvas("Popup", 5);
        Target("Sheet", {500, 350, 300, 200}, &popup->transform());

        world = MakeCanvas("World");
        world->renderMode = CanvasRenderMode::WorldSpace;
        world->transform().SetPosition({3, 1, 7});
        world->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        label = Element("Label", &world->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        label->gameObject().AddComponent<Image>();
        // Set after the label was made: the label is stretched over the canvas and takes its size
        // from here, 1.6 x 0.6 world units at the scale of 0.01.
        world->GetComponent<RectTransform>()->SetSizeDelta({160, 60});

        events = EventSystem::Get();
        // Settles the first layout, so that a refresh straight after SetUp finds nothing to do.
        Step();
    }

    // A cell with an image and a caption inside, as the bag's cells are.
    RectTransform* Cell(const char* name, Transform* parent) {
        RectTransform* cell = Box(name, {0, 0, 90, 110}, parent);
        cell->gameObject().AddComponent<Image>();
        // Anchored along the cell's bottom edge: in a cell 90 wide the caption is 90 - 8 = 82 wide
        // and 24 high, 4 units up. It depends on the cell's width, so a resized cell changes it
        // too.
        RectTransform* caption = Element((std::string(name) + ".caption").c_str(), &cell->transform(), {0, 0}, {1, 0},
                                         {0.5f, 0}, {0, 4}, {-8, 24});
        caption->gameObject().AddComponent<Text>()->text = name;
        return cell;
    }

    // Everything a frame's layout gives: each element as drawn, and what a touch finds over the screen.
    std::string Describe() const {
        std::ostringstream out;
        // Hexadecimal floats print the exact value, so a difference in the last bit shows up in
        // the comparison instead of being rounded away.
        out << std::hexfloat;
        auto rect = [&out](const Rect& r) { out << r.x << ',' << r.y << ',' << r.width << ',' << r.height << ' '; };
        for (const UiElement& e : events->elements()) {
            out << e.rect->gameObject().name() << (e.image ? " image" : "") << (e.text ? " text" : "")
                << (e.outline ? " outline" : "") << " on " << e.canvas->gameObject().name() << ' ';
            rect(e.canvasRect);
            rect(e.screenRect);
            rect(e.clip);
            out << e.alpha << ' ' << e.unitScale << (e.touchTarget() ? " touch" : "") << '\n';
        }
        // A touch every 23 pixels stands in for the whole screen: 56 x 32 points at 1280 x 720.
        // Points that hit nothing are written as "-", so a target that vanishes changes the text
        // as well.
        for (float y = 5; y < static_cast<float>(Screen::height()); y += 23)
            for (float x = 5; x < static_cast<float>(Screen::width()); x += 23) {
                GameObject* hit = events->HitTest({x, y});
                out << (hit ? hit->name() : "-") << ' ';
            }
        return out.str();
    }
};

} // namespace

// What changed is laid out again and the rest kept: the list must be the one a layout from scratch gives.
TEST_F(LayoutChangesTest, ALayoutOfWhatChangedGivesWhatALayoutFromScratchGives) {
    // Switched off before it gets its components, so it first takes part in the layout when a case
    // below activates it.
    GameObject* late = engine.scene().CreateGameObject("Late", &panel->transform());
    late->SetActive(false);
    late->AddComponent<RectTransform>()->SetSizeDelta({30, 30});
    late->AddComponent<Image>();

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The cases build on each other and their order matters: the cell switched off comes back
    // later, the screen grows while the popup is off, and the stick goes last because earlier
    // cases still use its handle. The lambdas capture by reference, so they see cells and rows
    // added on the way.
    const Case cases[] = {
        {"nothing", [] {}},
        {"a tween moves the handle", [&] { handle->transform().SetLocalPosition({30, -20, 0}); }},
        {"the handle's anchored position", [&] { handle->SetAnchoredPosition({-25, 10}); }},
        {"a tween scales the badge's holder", [&] { badge->transform().parent()->SetLocalScale({0.75f, 2, 1}); }},
        {"the panel grows", [&] { panel->SetSizeDelta({620, 380}); }},
        {"the grid's spacing", [&] { grid->spacing = {12, 2}; }},
        {"a cell switched off", [&] { cells[1]->gameObject().SetActive(false); }},
        {"a cell's image switched off", [&] { cells[2]->GetComponent<Image>()->SetEnabled(false); }},
        {"a cell moved first", [&] { cells[4]->transform().SetAsFirstSibling(); }},
        {"a cell resized", [&] { cells[3]->SetSizeDelta({140, 60}); }},
        {"the cell switched on again", [&] { cells[1]->gameObject().SetActive(true); }},
        {"a new cell", [&] { cells.push_back(Cell("Cell6", cells[0]->transform().parent())); }},
        {"a cell destroyed", [&] { Destroy(&cells[5]->gameObject()); }},
        {"a caption's text destroyed", [&] { Destroy(cells[0]->transform().GetChild(0)->gameObject().GetComponent<Text>()); }},
        {"an object made inactive comes in", [&] { late->SetActive(true); }},
        {"the group fades", [&] { group->alpha = 0.25f; }},
        {"the group stops blocking", [&] { group->blocksRaycasts = false; }},
        {"the group switched off", [&] { group->SetEnabled(false); }},
        {"the list scrolled", [&] { scroll->SetVerticalNormalizedPosition(0.3f); }},
        {"a row added to the list", [&] { rows.push_back(Target("Row8", {0, 0, 280, 55}, &content->transform())->GetComponent<RectTransform>()); }},
        {"a row taken into the panel", [&] { rows[0]->transform().SetParent(&panel->transform(), false); }},
        {"a row no target", [&] { rows[2]->GetComponent<Image>()->raycastTarget = false; }},
        {"the badge's outline off", [&] { badge->GetComponent<OutlineEffect>()->SetEnabled(false); }},
        {"a text joins the handle", [&] { handle->gameObject().AddComponent<Text>()->text = "go"; }},
        {"the world label's canvas moves along", [&] { world->transform().SetPosition({4, 1, 6}); }},
        {"the world label's canvas resized", [&] { label->transform().parent()->gameObject().GetComponent<RectTransform>()->SetSizeDelta({200, 40}); }},
        {"the popup under the rest", [&] { popup->sortOrder = -1; }},
        {"the popup switched off", [&] { popup->SetEnabled(false); }},
        {"a bigger screen", [&] { Screen::SetSize(1920, 1080); }},
        {"the popup back on", [&] { popup->SetEnabled(true); }},
        {"the stick destroyed", [&] { Destroy(&handle->transform().parent()->gameObject()); }},
    };
    for (const Case& c : cases) {
        c.apply();
        // The refreshed result has to be written down before the rebuild replaces it. The rebuild
        // also gives the next case a full layout to start from, so a mismatch in one change is not
        // carried into the next.
        events->RefreshLayout();
        const std::string changed = Describe();
        events->RebuildLayout();
        EXPECT_EQ(changed, Describe()) << c.change;
        // The same after the frame ends and frees what was destroyed.
        Step();
        // No refresh is called here: this is the list as the frame itself left it.
        const std::string stepped = Describe();
        events->RebuildLayout();
        EXPECT_EQ(stepped, Describe()) << c.change << ", a frame later";
    }
}

// `laidOut` tells of the latest refresh and does not add up over the test, so each expectation
// stands for the changes made since the refresh before it.
TEST_F(LayoutChangesTest, AFrameLaysOutOnlyWhatChanged) {
    events->RefreshLayout();
    EXPECT_EQ(events->laidOut(), 0u) << "nothing changed";
    world->transform().SetPosition({-5, 2, 0});
    events->RefreshLayout();
    EXPECT_EQ(events->laidOut(), 0u) << "a world-space canvas moving along";
    // Set twice on purpose: an element changed more than once before a refresh still counts as
    // one.
    handle->SetAnchoredPosition({10, 0});
    handle->SetAnchoredPosition({10, 0});
    events->RefreshLayout();
    EXPECT_EQ(events->laidOut(), 1u) << "the handle alone";
    cells[4]->SetSizeDelta({90, 90});
    events->RefreshLayout();
    EXPECT_EQ(events->laidOut(), 2u) << "the grid places its cells again: only the resized one changed";
    group->alpha = 0.5f;
    events->RefreshLayout();
    // The panel and the grid box make 2, and six cells with a caption each make 12, so 14 in all.
    // Alpha passes down from the group, which is why the children count although none of them
    // moved.
    EXPECT_EQ(events->laidOut(), 2u + 2 * cells.size()) << "the faded panel and everything in it";
}

} // namespace ui_test
