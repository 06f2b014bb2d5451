#include "engine/Engine.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace engine;

namespace {
class TweenTest : public ::testing::Test {
protected:
    Engine engine;
};
} // namespace

TEST_F(TweenTest, TweensWriteAfterTheirDelayAndCarryTheRest) {
    std::vector<float> values;
    Tween::Float(0, 1, 1.0f, [&](float v) { values.push_back(v); }, {.delay = 0.5f});
    for (int i = 0; i < 6; ++i)
        engine.Step(0.25f);
    // 0.25: nothing (delay); 0.5: 0; 0.75: 0.25; 1.0: 0.5; 1.25: 0.75; 1.5: 1 (done)
    EXPECT_EQ(values, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(TweenTest, LoopModesShapeEachLoop) {
    struct Case {
        LoopMode mode;
        std::vector<float> expected; // every 0.25 s of two 0.5 s loops from 0 to 1, InQuad
    };
    // InQuad gives 0.25 at halfway. In the second loop Yoyo runs the same curve backwards (0.25
    // again), Flip swaps the ends and eases anew (1 - 0.25 = 0.75), and Incremental goes on from
    // the first end (1 + 0.25). On the loop boundary at 0.5 s the finished loop's end is written,
    // so Restart shows 1 there, not 0.
    const Case cases[] = {
        {LoopMode::Restart, {0.25f, 1, 0.25f, 1}},
        {LoopMode::Yoyo, {0.25f, 1, 0.25f, 0}},
        {LoopMode::Flip, {0.25f, 1, 0.75f, 0}},
        {LoopMode::Incremental, {0.25f, 1, 1.25f, 2}},
    };
    for (const Case& c : cases) {
        std::vector<float> values;
        Tween::Float(0, 1, 0.5f, [&](float v) { values.push_back(v); },
                     {.ease = Ease::InQuad, .loops = 2, .loopMode = c.mode});
        // Two loops take four steps; the fifth shows that nothing is written after the end.
        for (int i = 0; i < 5; ++i)
            engine.Step(0.25f);
        EXPECT_EQ(values, c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(TweenTest, EndingCancellingAndDeadOwners) {
    int completions = 0;
    int value = -1;
    // Zero duration: the end value on the next step.
    Tween::Int(3, 7, 0.0f, [&](int v) { value = v; }, {.onComplete = [&] { ++completions; }});
    EXPECT_EQ(value, -1);
    engine.Step(1.0f / 64);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(completions, 1);

    // Int tweens round halves to even: 0 -> 5 at 0.5 is 2.5 -> 2.
    Tween::Int(0, 5, 1.0f, [&](int v) { value = v; });
    engine.Step(0.5f);
    EXPECT_EQ(value, 2);

    // The Int tween above is still running but has no completion handler, so the count stays at
    // the 1 from the zero-duration tween.
    TweenHandle h = Tween::Float(0, 1, 1.0f, [](float) {}, {.onComplete = [&] { ++completions; }});
    Tween::Kill(h);
    auto owner = std::make_unique<Lifetime>();
    int writes = 0;
    Tween::Float(0, 1, 1.0f, [&](float) { ++writes; },
                 {.onComplete = [&] { ++completions; }, .owner = owner->Watch()});
    owner.reset();
    for (int i = 0; i < 8; ++i)
        engine.Step(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(writes, 0);
}

// Ints travel as floats: the largest int becomes 2^31, and an overshooting ease goes past either end.
TEST_F(TweenTest, AnIntegerTweenStaysInsideTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    std::vector<int> up, down;
    Tween::Int(0, kMax, 0.5f, [&](int v) { up.push_back(v); }, {.ease = Ease::OutBack});
    Tween::Int(0, kMin, 0.5f, [&](int v) { down.push_back(v); }, {.ease = Ease::OutBack});
    for (int k = 0; k < 5; ++k)
        engine.Step(0.125f);
    // Written at a quarter, half, three quarters (past the end with this ease) and the end.
    ASSERT_EQ(up.size(), 4u);
    ASSERT_EQ(down.size(), 4u);
    EXPECT_EQ(up[2], kMax) << "overshoot held at the top";
    EXPECT_EQ(up.back(), kMax);
    EXPECT_EQ(down[2], kMin);
    EXPECT_EQ(down.back(), kMin);
}

// A loop far shorter than a frame numbers its loops past int's range; the mirrored modes still know which
// way the loop runs.
TEST_F(TweenTest, LoopsFarShorterThanAFrameKeepTheirDirection) {
    float value = -1;
    Tween::Float(0, 1, 1e-12f, [&](float v) { value = v; }, {.loops = -1, .loopMode = LoopMode::Yoyo});
    engine.Step(0.5f);
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
}

TEST_F(TweenTest, TheLastWriteIsExactlyTheEndValue) {
    // from + (to - from) x 1 misses `to` by a float step for about one pair in twelve.
    std::mt19937 random(11);
    // The generator's seed is fixed, so a failing pair comes up again on the next run.
    std::uniform_real_distribution<float> any(-1000.0f, 1000.0f);
    int misses = 0;
    for (int i = 0; i < 200; ++i) {
        float from = any(random), to = any(random);
        if (from + (to - from) * 1.0f != to) ++misses;
        Vector3 v3from{from, to, from * 0.37f}, v3to{to, from * 1.9f, to * 0.11f};
        // Red and green go far outside 0..1, and the tween must pass them on unclamped.
        Color cfrom{from, to, 0.1f, 0.7f}, cto{to, from, 0.9f, 0.3f};
        float f = 0;
        Vector3 v3;
        Color c;
        Tween::Float(from, to, 0.3f, [&](float v) { f = v; }, {.ease = Ease::OutQuad});
        Tween::Vec3(v3from, v3to, 0.3f, [&](Vector3 v) { v3 = v; }, {.ease = Ease::InOutBack});
        Tween::Colour(cfrom, cto, 0.3f, [&](Color v) { c = v; });
        // Three steps make 0.375 s, so the tweens end on the third, 0.075 s late, and that excess
        // must not carry a value past its end.
        for (int k = 0; k < 3; ++k)
            engine.Step(0.125f);
        ASSERT_EQ(f, to) << from << " -> " << to;
        ASSERT_TRUE(v3.x == v3to.x && v3.y == v3to.y && v3.z == v3to.z) << from << " -> " << to;
        ASSERT_TRUE(c.r == cto.r && c.g == cto.g && c.b == cto.b && c.a == cto.a) << from << " -> " << to;
    }
    // Without such a pair the equality checks above would also pass with the plain formula.
    EXPECT_GT(misses, 0) << "the pairs include ones the plain formula misses";

    // Every loop ends on its own end value: Flip back on the start, Incremental on the pairs' multiples.
    const float from = 0.1f, to = 0.7f;
    std::vector<float> flip, incremental;
    Tween::Float(from, to, 0.5f, [&](float v) { flip.push_back(v); },
                 {.loops = 2, .loopMode = LoopMode::Flip});
    Tween::Float(from, to, 0.5f, [&](float v) { incremental.push_back(v); },
                 {.loops = 2, .loopMode = LoopMode::Incremental});
    for (int k = 0; k < 5; ++k)
        engine.Step(0.25f);
    // The samples are at 0.25, 0.5, 0.75 and 1 s, so index 1 ends the first loop and index 3 the
    // second.
    ASSERT_EQ(flip.size(), 4u);
    EXPECT_EQ(flip[1], to);
    EXPECT_EQ(flip[3], from);
    ASSERT_EQ(incremental.size(), 4u);
    EXPECT_EQ(incremental[1], to);
    // About 1.3. The form matters because float rounding depends on the order of operations: from
    // + 2 x (to - from) may differ in the last bit.
    EXPECT_EQ(incremental[3], to + (to - from));
}
