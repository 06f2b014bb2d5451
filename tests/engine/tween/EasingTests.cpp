/*
 * Checks the easing functions, which map progress from 0 to 1 onto an eased fraction, and the
 * conversion between eases and their names. The loops reach eases by number up to Count, so an
 * added one is covered once Count includes it, while the tables pin chosen values and numbers.
 * Input outside the valid range must give a defined answer too.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

Ease EaseAt(int i) { return static_cast<Ease>(i); }

TEST(EasingTest, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (int i = 0; i < Easing::Count; ++i) {
        SCOPED_TRACE(Easing::Name(EaseAt(i)));
        EXPECT_EQ(Easing::Evaluate(EaseAt(i), 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(EaseAt(i), 1.0f), 1.0f);
        // The formulas themselves run into the end points: the exact ends hide no jump.
        EXPECT_NEAR(Easing::Evaluate(EaseAt(i), 1e-6f), 0.0f, 0.01f);
        // The tolerance has to cover steep ends: a quarter-circle ease changes by about sqrt(2 x
        // 1e-6) = 0.0014 over this tiny step, although nothing jumps.
        EXPECT_NEAR(Easing::Evaluate(EaseAt(i), 1.0f - 1e-6f), 1.0f, 0.01f);
        // Outside 0..1 clamps.
        EXPECT_EQ(Easing::Evaluate(EaseAt(i), -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(EaseAt(i), 1.5f), 1.0f);
        // NaN compares false with every number, so a plain range check can let it through; it has
        // to come out as the start value.
        EXPECT_EQ(Easing::Evaluate(EaseAt(i), std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(EasingTest, InOutHalvesMeetAtTheMiddle) {
    for (int i = 0; i < Easing::Count; ++i) {
        std::string_view name = Easing::Name(EaseAt(i));
        if (!name.starts_with("InOut")) continue;
        SCOPED_TRACE(name);
        // Sampling just either side of 0.5 catches a jump between the halves; the next check fixes
        // where they meet.
        EXPECT_NEAR(Easing::Evaluate(EaseAt(i), 0.5f - 1e-6f), Easing::Evaluate(EaseAt(i), 0.5f + 1e-6f), 0.01f);
        EXPECT_NEAR(Easing::Evaluate(EaseAt(i), 0.5f), 0.5f, 1e-6f);
    }
}

TEST(EasingTest, KnownValues) {
    // InOutQuad at 0.25 is 2 x 0.25 x 0.25 = 0.125, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    // In and Out mirror each other: OutBounce at 0.5 is 0.765625, so InBounce there is 1 -
    // 0.765625 = 0.234375. CustomAnimationCurve is given no curve here and acts as Linear.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::CustomAnimationCurve, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1.0f - (2.70158f * 0.125f - 1.70158f * 0.25f)},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InElastic, 0.9f, -0.25f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease) << " at " << c.t;

    // Overshoot is what Back and Elastic are for.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);
    // The mirror of the line above: InBack at 0.3 is about -0.08, so this is about 1.08.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
}

TEST(EasingTest, NamesAreTheEnumSpellingsInTheirNumberedOrder) {
    for (int i = 0; i < Easing::Count; ++i) EXPECT_EQ(Easing::FromName(Easing::Name(EaseAt(i))), EaseAt(i));
    // The round trip above would still pass if the enum were reordered; these fixed numbers would
    // not.
    struct Case {
        const char* name;
        int number;
    } cases[] = {{"Linear", 0}, {"InSine", 1}, {"InOutQuad", 6}, {"OutExpo", 17}, {"InElastic", 22},
                 {"OutBack", 26}, {"InOutBounce", 30}, {"CustomAnimationCurve", 31}};
    for (const auto& c : cases) EXPECT_EQ(Easing::FromName(c.name), EaseAt(c.number)) << c.name;
    // Matching is exact: letter case, missing parts and a trailing space all count.
    for (const char* bad : {"", "linear", "InOut", "Quad", "Curve", "CustomAnimationCurve "})
        EXPECT_FALSE(Easing::FromName(bad)) << bad;
    // A number outside the enum falls back to Linear, in its name and in its value.
    EXPECT_EQ(Easing::Name(EaseAt(99)), "Linear");
    EXPECT_EQ(Easing::Evaluate(EaseAt(99), 0.4f), 0.4f);
}

} // namespace
} // namespace engine
