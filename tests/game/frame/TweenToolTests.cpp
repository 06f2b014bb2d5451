/*
 * Checks the tween helpers against a real engine: which of them wait for the delay, what they
 * write at each step, and when they call back. The fixture gives one object all the properties
 * involved and can set them back to a known value. One table test puts the operations through the
 * same 1 s run, scaling their readings to a common range so that two expected timelines serve them
 * all. The other test follows the number written by the text tween step by step.
 */
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/TweenTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// One object with every property the tool writes, each set to a value no tween below writes.
class TweenToolTest : public ::testing::Test {
public: // the cases below reach in through a reference
    // Lies between the 0 and 1 that a tween over 0 .. 4 shows at quarter-second steps, so a
    // property not yet written cannot be mistaken for one that was.
    static constexpr float kUntouched = 0.5f;
    Engine engine;
    GameObject* object = engine.scene().CreateGameObject("target");
    Transform& transform = object->transform();
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
    Text* text = nullptr;
    TweenData data;

    void SetUp() override {
        object->AddComponent<RectTransform>();
        image = object->AddComponent<Image>();
        group = object->AddComponent<CanvasGroup>();
        text = object->AddComponent<Text>();
        Reset();
    }
    void Reset() {
        transform.SetLocalScale(Vector3::one() * kUntouched);
        transform.SetLocalPosition(Vector3::one() * kUntouched);
        // Angles are read back divided by 10, so 5 degrees reads as kUntouched.
        transform.SetLocalEulerAngles(Vector3::one() * kUntouched * 10);
        // The fill is read back times 10, so 0.05 reads as kUntouched.
        image->SetFillAmount(kUntouched / 10);
        image->color = {kUntouched, kUntouched, kUntouched, kUntouched};
        group->alpha = kUntouched;
        text->text = "untouched";
        data.AnimationDuration = 1;
        data.AnimationDelay = 0.5f;
    }
};

} // namespace

TEST_F(TweenToolTest, WhichOperationsWaitForTheDelay) {
    using Start = std::function<void(TweenToolTest&, TweenTool::Callback)>;
    struct Case {
        const char* name;
        bool waits;
        Start start;
        // Rotations run over 0 .. 40 degrees and the fill over 0 .. 0.4, and their readers scale
        // them to match the rest. This lets one list of expected values serve the operations.
        std::function<float(TweenToolTest&)> read; // the property, with 0 .. 4 as the tween's range
    };
    // Captured by reference in the cases below, so both must live as long as the table.
    const Vector3 zero = Vector3::zero(), four = Vector3::one() * 4;
    const Case cases[] = {
        {"ScaleTool", false,
         [&](TweenToolTest& t, auto cb) { TweenTool::ScaleTool(zero, four, t.data, &t.transform, cb); },
         [](TweenToolTest& t) { return t.transform.localScale().y; }},
        {"ScaleToolWithDelay", true,
         [&](TweenToolTest& t, auto cb) {
             TweenTool::ScaleToolWithDelay(zero, four, t.data, &t.transform, cb);
         },
         [](TweenToolTest& t) { return t.transform.localScale().y; }},
        {"MoveToolWithLoops", true,
         [&](TweenToolTest& t, auto cb) {
             TweenTool::MoveToolWithLoops(zero, four, t.data, &t.transform, cb);
         },
         [](TweenToolTest& t) { return t.transform.localPosition().z; }},
        {"MoveTool", true,
         [&](TweenToolTest& t, auto cb) { TweenTool::MoveTool(zero, four, t.data, &t.transform, cb); },
         [](TweenToolTest& t) { return t.transform.localPosition().x; }},
        {"FillAmountTool", true,
         [](TweenToolTest& t, auto cb) { TweenTool::FillAmountTool(0, 0.4f, t.data, t.image, cb); },
         [](TweenToolTest& t) { return t.image->fillAmount() * 10; }},
        {"ColorTool", true,
         [](TweenToolTest& t, auto cb) {
             TweenTool::ColorTool({0, 0, 0, 0}, {0, 4, 0, 0}, t.data, t.image, cb);
         },
         [](TweenToolTest& t) { return t.image->color.g; }},
        {"ColorATool", true,
         [](TweenToolTest& t, auto cb) { TweenTool::ColorATool(0, 4, t.data, t.image, cb); },
         [](TweenToolTest& t) { return t.image->color.a; }},
        {"CanvasGroupTool", true,
         [](TweenToolTest& t, auto cb) { TweenTool::CanvasGroupTool(0, 4, t.data, t.group, cb); },
         [](TweenToolTest& t) { return t.group->alpha; }},
        {"RotateTool", true,
         [](TweenToolTest& t, auto cb) {
             TweenTool::RotateTool({0, 0, 0}, {40, 0, 0}, t.data, &t.transform, cb);
         },
         [](TweenToolTest& t) { return t.transform.localEulerAngles().x / 10; }},
        {"RotateYTool", true,
         [](TweenToolTest& t, auto cb) { TweenTool::RotateYTool(0, 40, t.data, &t.transform, cb); },
         [](TweenToolTest& t) { return t.transform.localEulerAngles().y / 10; }},
        {"TextBindingTool", false,
         [](TweenToolTest& t, auto cb) { TweenTool::TextBindingTool(0, 4, t.data, t.text, cb); },
         [](TweenToolTest& t) { return t.text->text == "untouched" ? kUntouched : std::stof(t.text->text); }},
    };
    for (const Case& c : cases) {
        // Must come before the tween is started: it restores the property and the timing that the
        // start reads. The previous case has ended by now, as the longest takes 1.5 s of its 1.75
        // s, so no old tween writes over these values.
        Reset();
        int completions = 0;
        // The counter is captured by reference and dies with this pass of the loop, so the tween
        // has to finish within the seven steps.
        c.start(*this, [&completions] { ++completions; });
        std::vector<float> seen;
        for (int i = 0; i < 7; ++i) {
            // A quarter is exact in binary, so the summed time hits 0.5 s and 1.5 s without drift.
            // A waiting tween writes its start value 0 at step 2, when the delay ends, and reaches
            // 4 at step 6; one that does not wait reaches 4 at step 4. The steps after that check
            // that the value holds and the callback is not repeated.
            engine.Step(0.25f);
            seen.push_back(c.read(*this));
        }
        // Every quarter second of a 1 s run over 0 .. 4 after a 0.5 s delay, or at once without it.
        std::vector<float> expected = c.waits ? std::vector<float>{kUntouched, 0, 1, 2, 3, 4, 4}
                                              : std::vector<float>{1, 2, 3, 4, 4, 4, 4};
        // The loop below indexes both lists with one counter, so unequal lengths must stop the
        // test here.
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], expected[i], 1e-3f) << c.name << " at step " << i + 1;
        EXPECT_EQ(completions, 1) << c.name;
    }

    // A null callback ends silently; an owner that ends stops the tween before it writes or calls back.
    TweenTool::ScaleTool(zero, four, data, &transform, nullptr);
    auto owner = std::make_unique<Lifetime>();
    int completions = 0;
    TweenTool::FillAmountTool(
        0, 0.4f, data, image, [&] { ++completions; }, owner->Watch());
    // Ends the owner before the first step, while the fill tween is still in its delay.
    owner.reset();
    // Eight steps are 2 s, more than the 1.5 s the fill tween would need, so its silence is not a
    // matter of it being late.
    for (int i = 0; i < 8; ++i)
        engine.Step(0.25f);
    EXPECT_EQ(transform.localScale().x, 4.0f);
    // Even the start value 0 was not written; the fill still has what the last Reset gave it.
    EXPECT_EQ(image->fillAmount(), kUntouched / 10);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenToolTest, TheTextTweenWritesWholeNumbersAndEndsOnItsTarget) {
    struct Case {
        int from, to;
        float duration, step;
        std::vector<std::string> writes;
    };
    // A step shows the value at its end. In the second case that is 10.75, 11.5, 12.25 and 13,
    // written as 11, 12, 12 and 13. In the third, halfway from 5 down to -2 is 1.5, which goes to
    // the even 2. Equal ends still run their full duration and write on each step.
    const Case cases[] = {
        // 10.5 and 12.5 round to the even neighbour, 11.5 as well.
        {10, 13, 3, 0.25f, {"10", "10", "11", "11", "11", "12", "12", "12", "12", "12", "13", "13"}},
        {10, 13, 1, 0.25f, {"11", "12", "12", "13"}},
        {5, -2, 0.5f, 0.25f, {"2", "-2"}},
        {7, 7, 0.5f, 0.25f, {"7", "7"}},
    };
    data.AnimationDelay = 2; // ignored
    for (const Case& c : cases) {
        data.AnimationDuration = c.duration;
        std::vector<std::string> seen;
        bool done = false;
        TweenTool::TextBindingTool(c.from, c.to, data, text, [&] { done = true; });
        // The longest case takes 12 steps. The cap keeps a tween that does not complete from
        // hanging the test, and the comparison then fails on the extra entries.
        while (!done && seen.size() < 20) {
            engine.Step(c.step);
            // Read after the step that sets done as well, so the last entry is the text the tween
            // leaves behind.
            seen.push_back(text->text);
        }
        EXPECT_EQ(seen, c.writes) << c.from << " -> " << c.to;
    }
}
