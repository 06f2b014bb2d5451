/*
 * Checks the math types against tables of worked values and against their own inverses: Euler
 * angles to quaternion and back, RGB to HSV and back. Rotations are compared by the angle between
 * them or by where they send a vector, because different numbers can describe one rotation. The
 * random tests draw from one shared generator, so each seeds it before its first draw, and
 * reseeding is also how they replay a draw under other bounds.
 */
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

// The tolerance is absolute and applies to each component by itself, which suits the unit-sized
// vectors compared here.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are one rotation).
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_NEAR(Quaternion::Angle(a, b), 0.0f, 0.05f); }

TEST(QuaternionTest, EulerFollowsZThenXThenYInALeftHandedYUpWorld) {
    struct Case {
        Vector3 euler, input, expected;
    } cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        // z first: the roll turns right into up, then the pitch tips up into forward.
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
        // x before y: pitched down, then turned, still looks down.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        // ... and the object's up ends up where the turn sends forward.
        {{90, 90, 0}, Vector3::up(), Vector3::right()},
    };
    // Rows with one angle pin the direction of each turn, rows with two pin the order. Were x
    // applied before z, (90, 0, 90) would leave right untouched by the pitch and then roll it to
    // up, not forward.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionTest, EulerAnglesReadBackTheAnglesThatMadeTheRotation) {
    // Every pitch here lies strictly between -90 and 90. Outside that span another triple names
    // the same rotation, and the angles could not be expected back as given.
    const Vector3 cases[] = {
        {0, 0, 0},     {30, 0, 0},     {0, 45, 0},     {0, 0, 60},     {10, 20, 30},
        {-30, 200, 5}, {80, 350, 170}, {-85, 90, 270}, {45, 135, 225}, {1, 359, 1},
    };
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Angles come back in [0, 360), so the input -30 returns as 330. DeltaAngle compares
            // them round the circle, where those two are 0 apart.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0.0f, 0.01f);
        }
    }
    // Straight up or down the roll folds into the heading; the rotation is still the same.
    for (const Vector3& e : {Vector3{90, 30, 20}, Vector3{-90, 30, 20}, Vector3{90, 0, 0}}) {
        // Heading and roll turn about the same line here, so many pairs of them fit. The test
        // compares the rebuilt rotation and leaves the separate angles alone.
        Quaternion q = Quaternion::Euler(e);
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q);
    }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpUp) {
    const Vector3 directions[] = {
        {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, -1, 0.001f}, {0, 1, 0}, {0, -2, 0},
    };
    // The directions are not unit length, so the result is held against the normalized one. The
    // last two are parallel to the default up, where up alone cannot fix the sideways axis, yet
    // the no-roll rule must still hold.
    for (const Vector3& d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y << ", " << d.z);
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.Normalized());
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f) << "no roll";
        // A rotated unit vector keeps length 1 only if the quaternion came out normalized.
        EXPECT_NEAR((q * Vector3::up()).Magnitude(), 1.0f, 1e-5f);
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
    // One down for one forward is a 45 degree slope, and looking down is a positive pitch.
    ExpectSameRotation(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0));
    // A zero vector has no direction to face; the answer is exactly identity, not NaN from
    // dividing by its length.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // A chosen up rolls the view.
    ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right());
}

TEST(QuaternionTest, SlerpEndsAtItsEndsAndHalvesTheAngle) {
    Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 170, 5);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0), a);
    ExpectSameRotation(Quaternion::Slerp(a, b, 1), b);
    // The parameter is held to 0..1: -1 gives the start and 2 the end, with no swing beyond
    // either.
    ExpectSameRotation(Quaternion::Slerp(a, b, -1), a);
    ExpectSameRotation(Quaternion::Slerp(a, b, 2), b);
    Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
    // Both halves are measured, since a point off the arc could be at the right angle from one end
    // only.
    EXPECT_NEAR(Quaternion::Angle(a, mid), Quaternion::Angle(a, b) * 0.5f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(mid, b), Quaternion::Angle(a, b) * 0.5f, 0.05f);
    // The short way round, whichever sign the other end has.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // b and negB are one rotation, but their dot products with a have opposite signs. Blending
    // without regard to that sign would take one of them the long way round.
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), mid);
    ExpectNear(Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f) * Vector3::forward(),
               Quaternion::Euler(0, 45, 0) * Vector3::forward());
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    } cases[] = {
        {10, 30, 20},   {30, 10, -20}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {0, 190, -170}, {720, 0, 0},   {-45, 45, 90}, {0, -540, 180}, {0, 359.5f, -0.5f},
    };
    // The result is target minus current, brought into (-180, 180] by whole turns. From 350 to 10
    // is -340, plus 360 gives 20; from 0 to -540, two turns added give 180, so an exact half turn
    // reads positive.
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
}

TEST(MathfTest, FloatsToWholeNumbersStayInIntsRange) {
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float v;
        int round, floor, trunc;
    } cases[] = {
        {2.5f, 2, 2, 2},
        {3.5f, 4, 3, 3},
        {-2.5f, -2, -3, -2},
        {-0.7f, -1, -1, 0},
        {2147483520.0f, 2147483520, 2147483520, 2147483520}, // the largest float below 2^31
        {2147483648.0f, INT_MAX, INT_MAX, INT_MAX},
        {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
        {3e38f, INT_MAX, INT_MAX, INT_MAX},
        {-1e30f, INT_MIN, INT_MIN, INT_MIN},
        {inf, INT_MAX, INT_MAX, INT_MAX},
        {-inf, INT_MIN, INT_MIN, INT_MIN},
        {nan, 0, 0, 0},
    };
    // Ties round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Floor and trunc part below
    // zero, where -0.7 gives -1 and 0. Values an int cannot hold must be caught before the cast,
    // which is undefined for them: 2^31 is one more than INT_MAX, while -2^31 is INT_MIN itself
    // and fits.
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
        EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(Mathf::TruncToInt(c.v), c.trunc) << c.v;
    }
}

TEST(ColorTest, HsvRoundTrip) {
    struct Case {
        Color rgb;
        float h, s, v;
    } cases[] = {
        {{1, 0, 0}, 0, 1, 1},           {{0, 1, 0}, 1.0f / 3, 1, 1},     {{0, 0, 1}, 2.0f / 3, 1, 1},
        {{1, 1, 0}, 1.0f / 6, 1, 1},    {{1, 0, 1}, 5.0f / 6, 1, 1},     {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
        {{0, 0, 0}, 0, 0, 0},           {{1, 0.5f, 0}, 1.0f / 12, 1, 1}, {{0.2f, 0.4f, 0.3f}, 0.41666667f, 0.5f, 0.4f},
        {{0.9f, 0.1f, 0.3f}, 0.95833333f, 0.8888889f, 0.9f},
    };
    // Hue is a fraction of the full circle. For (0.2, 0.4, 0.3) green is largest and the spread is
    // 0.2, so hue is (2 + 0.1 / 0.2) / 6 = 0.41667, saturation 0.2 / 0.4 and value 0.4. For (0.9,
    // 0.1, 0.3) the sector is -0.25, which wraps to 5.75 / 6. Greys have no hue and report 0, and
    // black also reports saturation 0 where the division would be by zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << ", " << c.rgb.g << ", " << c.rgb.b);
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
        // HSV carries no alpha, so the colour comes back opaque.
        EXPECT_EQ(back.a, 1.0f);
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red()) << "hue wraps";
    EXPECT_EQ(Color::HSVToRGB(std::nanf(""), 1, 1), Color::red()) << "no hue reads as red";
}

TEST(RandomTest, RangesFollowTheirRules) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-1, 3);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 3) << "upper bound excluded";
        seen.insert(v);
        float f = Random::Range(0.1f, 0.7f);
        ASSERT_GE(f, 0.1f);
        ASSERT_LE(f, 0.7f);
        // Float bounds may come in either order, unlike the int ones below.
        float r = Random::Range(2.0f, -2.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 2.0f);
        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
    }
    // Equality with the full set shows that both -1 and 2 are reached, not merely that nothing
    // falls outside. The fixed seed makes this repeatable.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed int range has nothing to choose from and gives back its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
    for (int i = 0; i < 100; ++i) {
        // This span is 4294967295, more than an int can hold, so computing it as int would
        // overflow. The lower bound needs no check, as no int is below INT_MIN.
        int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, FloatRangeReachesBothEndsAndNeverPassesThem) {
    // Seeds whose first draw is the top and the bottom of the unit grid (found offline for the
    // current generator; search again if it changes). These ends make min + (max - min) * u round past max.
    const std::uint64_t topSeed = 3138459, bottomSeed = 5322908;
    const float lo = -53.4794884f, hi = 22.7861176f;
    Random::InitState(topSeed);
    // Value consumes the draw under test, so the seed is set again before each Range. This check
    // keeps the test from passing quietly on an ordinary draw.
    ASSERT_EQ(Random::Value(), 1.0f) << "the seed no longer gives the top draw";
    Random::InitState(topSeed);
    EXPECT_EQ(Random::Range(lo, hi), hi);
    Random::InitState(topSeed);
    // With swapped bounds the top draw still lands on the second argument, here the smaller one.
    EXPECT_EQ(Random::Range(hi, lo), lo);
    Random::InitState(bottomSeed);
    ASSERT_EQ(Random::Value(), 0.0f) << "the seed no longer gives the bottom draw";
    Random::InitState(bottomSeed);
    EXPECT_EQ(Random::Range(lo, hi), lo);
}

TEST(RandomTest, AScriptGivesItsDrawsInOrderInsideEachDrawsBoundsThenTheGeneratorGoesOn) {
    Random::InitState(99);
    // Remembers the generator's first draw for this seed, to be compared once the script has run
    // out.
    const int first = Random::Range(0, 1000);
    Random::InitState(99);
    // The script must follow the seeding, which would otherwise discard it. Its numbers are
    // results, not fractions of the range: 5 asked for in 1..3 is held to 3, and 7 in the int
    // range 0 to 5 becomes 4.
    Random::Script({2.9f, 7, -3, 0.25f, 5, 1.5f});
    EXPECT_EQ(Random::Range(0, 8), 2) << "the whole part";
    EXPECT_EQ(Random::Range(0, 5), 4) << "held below the excluded upper bound";
    EXPECT_EQ(Random::Range(0, 5), 0);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Random::Range(1.0f, 3.0f), 3.0f);
    EXPECT_EQ(Random::Value(), 1.0f);
    EXPECT_EQ(Random::ScriptedLeft(), 0);
    EXPECT_EQ(Random::Range(0, 1000), first) << "the generator was not drawn while the script ran";

    Random::Script({1, 1});
    Random::InitState(99);
    EXPECT_EQ(Random::ScriptedLeft(), 0) << "seeding drops the rest of a script";
}

TEST(RandomTest, TheSameSeedRepeatsTheSameSequence) {
    // Mixes int, float and plain draws, so a change in how much any one of them consumes would
    // shift the values after it.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-1.0f, 1.0f));
            out.push_back(Random::Value());
        }
        return out;
    };
    Random::InitState(1234);
    auto first = draw();
    Random::InitState(1234);
    // Exact float equality is meant: the same seed has to repeat the same bits.
    EXPECT_EQ(draw(), first);
    Random::InitState(1235);
    EXPECT_NE(draw(), first);
}

} // namespace
} // namespace engine
