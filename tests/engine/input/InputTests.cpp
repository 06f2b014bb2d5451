/*
 * Injects touch and key events, steps frames and checks what a game would read in each one.
 * Injected events wait until a frame begins; those that would hide a touch phase or a key press or
 * release are held back for a later frame. The input state is static and shared, so the fixture
 * resets it before and after each test, and table cases reset it again between rows.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using P = TouchPhase;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Finger 7's touch over the next frames, until it is gone.
    static std::vector<Touch> RunFrames(int maxFrames = 8) {
        std::vector<Touch> frames;
        // An ended touch stays visible for one frame, so the count reaches zero on the frame after
        // and stops the loop. The limit is there for touches that are still held and would
        // otherwise go on for ever.
        for (int i = 0; i < maxFrames; ++i) {
            Input::BeginFrame();
            if (Input::touchCount() == 0) break;
            frames.push_back(Input::GetTouch(0));
        }
        return frames;
    }
};

TEST_F(InputTest, TouchPhasesFrameByFrame) {
    Input::InjectTouch(7, {10, 20}, P::Began);
    EXPECT_EQ(Input::touchCount(), 0) << "nothing happens before the frame begins";

    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, P::Began);
    EXPECT_EQ(t.position, Vector2(10, 20));
    EXPECT_EQ(t.deltaPosition, Vector2::zero());

    // No event came for the finger, yet it is still down: the touch stays in the list as
    // Stationary.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, P::Stationary);

    Input::InjectTouch(7, {15, 18}, P::Moved);
    Input::InjectTouch(7, {16, 30}, P::Moved);
    // The delta runs from where the last frame left the finger, (10, 20), to the latest move, (16,
    // 30), which gives (6, 10). The position in between, (15, 18), is never reported.
    Input::BeginFrame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, P::Moved);
    EXPECT_EQ(t.position, Vector2(16, 30));
    EXPECT_EQ(t.deltaPosition, Vector2(6, 10)) << "moves in one frame add up";

    Input::BeginFrame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, P::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2::zero());

    // The end event carries a position of its own, so the last frame can still have a delta: (16,
    // 30) to (17, 31) is (1, 1).
    Input::InjectTouch(7, {17, 31}, P::Ended);
    Input::BeginFrame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, P::Ended);
    EXPECT_EQ(t.position, Vector2(17, 31));
    EXPECT_EQ(t.deltaPosition, Vector2(1, 1));

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EventsOfOneBatchAreSpreadSoEveryPhaseIsSeen) {
    struct Step {
        Vector2 position;
        P phase;
    };
    // The batch is injected before any frame begins, and phases holds one entry per frame. The
    // drag's two moves share a frame, so its four events take three frames. In the double tap the
    // second Began waits until the first touch has shown its Ended frame, which makes four.
    struct Case {
        const char* name;
        std::vector<Step> batch;
        std::vector<P> phases;
    } cases[] = {
        {"tap", {{{1, 1}, P::Began}, {{1, 1}, P::Ended}}, {P::Began, P::Ended}},
        {"cancel", {{{1, 1}, P::Began}, {{1, 1}, P::Canceled}}, {P::Began, P::Canceled}},
        {"drag", {{{1, 1}, P::Began}, {{2, 1}, P::Moved}, {{4, 1}, P::Moved}, {{5, 1}, P::Ended}},
         {P::Began, P::Moved, P::Ended}},
        {"tap twice", {{{1, 1}, P::Began}, {{1, 1}, P::Ended}, {{3, 3}, P::Began}, {{3, 3}, P::Ended}},
         {P::Began, P::Ended, P::Began, P::Ended}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        for (const auto& s : c.batch) Input::InjectTouch(7, s.position, s.phase);
        std::vector<P> seen;
        for (const Touch& t : RunFrames()) seen.push_back(t.phase);
        EXPECT_EQ(seen, c.phases);
    }

    // The drag's moves merge: one Moved frame carrying both steps.
    Input::Reset();
    Input::InjectTouch(7, {1, 1}, P::Began);
    Input::InjectTouch(7, {2, 1}, P::Moved);
    Input::InjectTouch(7, {4, 1}, P::Moved);
    // The finger is never lifted here, so the limit of two frames ends the run. The second frame
    // goes from (1, 1) to (4, 1), a delta of (3, 0).
    auto frames = RunFrames(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].position, Vector2(4, 1));
    EXPECT_EQ(frames[1].deltaPosition, Vector2(3, 0));
}

TEST_F(InputTest, SeveralTouchesKeepTheOrderTheyBeganIn) {
    Input::InjectTouch(1, {10, 10}, P::Began);
    Input::InjectTouch(2, {20, 20}, P::Began);
    Input::BeginFrame();
    // Finger 3 is injected ahead of the events for 1 and 2 but still lands behind them, since the
    // order follows when touches began. Finger 1 keeps index 0 through its Ended frame.
    Input::InjectTouch(3, {30, 30}, P::Began);
    Input::InjectTouch(1, {11, 10}, P::Ended);
    Input::InjectTouch(2, {21, 20}, P::Moved);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, P::Moved);
    EXPECT_EQ(Input::GetTouch(2).phase, P::Began);

    // Finger 1 has had its last frame, so the others move down one index. Code that follows a
    // touch across frames has to go by fingerId, not by index.
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(2).fingerId, -1) << "out of range is no crash";
}

TEST_F(InputTest, BadTouchEventsAreLoggedAndDropped) {
    LogCapture log;
    Input::InjectTouch(4, {1, 1}, P::Moved);
    Input::InjectTouch(5, {1, 1}, P::Ended);
    Input::InjectTouch(6, {1, 1}, P::Stationary);
    for (int id = 0; id <= Input::MaxTouches; ++id) Input::InjectTouch(100 + id, {1, 1}, P::Began);
    Input::BeginFrame();
    Input::InjectTouch(100, {2, 2}, P::Began);
    Input::BeginFrame();

    // Three errors come from fingers 4, 5 and 6, which never began. The loop runs one past
    // MaxTouches, so its last Began is refused for lack of room, and the repeated Began of finger
    // 100 is the fifth.
    EXPECT_EQ(log.Errors().size(), 5u);
    EXPECT_EQ(Input::touchCount(), Input::MaxTouches);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1)) << "a second Began does not move the touch";
    EXPECT_EQ(Input::GetTouch(0).phase, P::Stationary);
}

TEST_F(InputTest, KeysPressedHeldAndReleased) {
    Input::InjectKeyDown("Space");
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey("Space"));
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_FALSE(Input::GetKeyUp("Space"));

    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyDown("Space"));

    Input::InjectKeyUp("Space");
    Input::BeginFrame();
    // The held state is already false on the frame that reports the release. GetKeyDown and
    // GetKeyUp are edges and last a single frame.
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_TRUE(Input::GetKeyUp("Space"));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp("Space"));
}

TEST_F(InputTest, APressAndReleaseInOneBatchTakeTwoFrames) {
    Input::InjectKeyDown("Keypad5");
    Input::InjectKeyUp("Keypad5");
    Input::InjectKeyDown("Keypad5");
    // One key, three events, three frames: a frame applies one change of the key and leaves the
    // rest queued. Merging them would show a plain press and lose the release in between.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("Keypad5"));
    EXPECT_FALSE(Input::GetKey("5")) << "keypad digits are keys of their own";
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("Keypad5"));
    EXPECT_FALSE(Input::GetKey("Keypad5"));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("Keypad5"));
}

TEST_F(InputTest, KeyNames) {
    for (const char* name : {"A", "Z", "0", "9", "Keypad0", "Keypad9", "Space", "Escape", "Return", "LeftShift",
                             "UpArrow", "DownArrow", "LeftArrow", "RightArrow"})
        EXPECT_TRUE(Input::IsKeyName(name)) << name;
    // Near misses: names are case-sensitive, the keypad stops at 9, and an empty name is no key.
    for (const char* name : {"", "a", "space", "Keypad10", "AA"}) EXPECT_FALSE(Input::IsKeyName(name)) << name;

    // The capture starts before the injection, so the error is caught whether it is logged there
    // or when the frame begins.
    LogCapture log;
    Input::InjectKeyDown("NoSuchKey");
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
    EXPECT_FALSE(Input::GetKeyDown("NoSuchKey"));
    EXPECT_TRUE(log.ContainsError("NoSuchKey"));
}

} // namespace
} // namespace engine
