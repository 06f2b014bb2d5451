/*
 * Checks date-times that pair an epoch second with a UTC offset in minutes, and the static clock
 * that hands them out. Text, epoch seconds and local fields are converted into one another and
 * compared, so a mistake in one direction shows up against the others. The clock tests switch
 * between a fixed moment, a shift in seconds and the system time, and their fixture goes back to
 * the system clock afterwards.
 */
#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

namespace engine {
namespace {

class WallClockTest : public ::testing::Test {
protected:
    // The clock's state is static and outlives a test, so without this a moment fixed by one test
    // would still be in force in the next.
    void TearDown() override { WallClock::UseSystem(); }
};

TEST(DateTimeTest, TextReadsBackToTheSameInstantAtEveryOffset) {
    // A positive offset is ahead of UTC: 17:02:09+01:00 is 16:02:09 UTC. The rows at the ends of
    // the calendar leave room for the offsets tried below: 0001-01-01 UTC written at -720 minutes
    // falls in year 0000, which the text form can still hold.
    struct Case {
        const char* text;
        std::int64_t epoch;
        int offsetMinutes;
    } cases[] = {
        {"1970-01-01T00:00:00+00:00", 0, 0},
        {"1969-12-31T23:59:59+00:00", -1, 0},
        {"2026-12-27T17:02:09+01:00", 1798387329, 60},
        {"2024-02-29T23:59:59-09:30", 1709285399, -570},
        {"2000-03-01T00:00:00+14:00", 951818400, 840},
        {"0001-01-01T00:00:00+00:00", -62135596800, 0},
        {"9999-12-30T12:00:00-12:00", 253402214400, -720},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = DateTime::Parse(c.text);
        // Ends the test on an empty result, since the lines below dereference it.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->epochSeconds, c.epoch);
        EXPECT_EQ(parsed->utcOffsetMinutes, c.offsetMinutes);
        EXPECT_EQ(parsed->ToText(), c.text);
        EXPECT_EQ(DateTime::FromEpoch(c.epoch, c.offsetMinutes), *parsed);

        // The same instant written at other offsets reads back to it.
        for (int offset : {-720, -330, 0, 45, 840}) {
            auto other = DateTime::Parse(parsed->WithOffset(offset).ToText());
            ASSERT_TRUE(other);
            EXPECT_EQ(other->epochSeconds, c.epoch);
            EXPECT_EQ(other->utcOffsetMinutes, offset);
        }
    }
}

TEST(DateTimeTest, FieldsFollowTheOffsetAndStayWithinTheYears) {
    // The instant is 16:02:09 UTC; 570 minutes less is 06:32:09 on the same day.
    DateTime dt = DateTime::FromEpoch(1798387329, -570);
    EXPECT_EQ(dt.ToText(), "2026-12-27T06:32:09-09:30");
    EXPECT_EQ(dt.year, 2026);
    EXPECT_EQ(dt.month, 12);
    EXPECT_EQ(dt.day, 27);
    EXPECT_EQ(dt.hour, 6);
    EXPECT_EQ(dt.minute, 32);
    EXPECT_EQ(dt.second, 9);
    EXPECT_EQ(DateTime::FromLocal(2026, 12, 27, 6, 32, 9, -570), dt);

    // Beyond 0000..9999 the text form would need more digits: such instants clamp.
    EXPECT_EQ(DateTime::FromEpoch(INT64_MAX, 840).ToText(), "9999-12-31T23:59:59+14:00");
    EXPECT_EQ(DateTime::FromEpoch(INT64_MIN, -720).ToText(), "0000-01-01T00:00:00-12:00");
    // 100000 minutes is cut to 1080, the 18 hours beyond which Parse refuses an offset such as
    // +18:01.
    EXPECT_EQ(DateTime::FromEpoch(0, 100000).utcOffsetMinutes, 18 * 60);
}

TEST(DateTimeTest, ParseRejectsMalformedText) {
    const char* cases[] = {
        "",
        "garbage",
        "2026-12-27T17:02:09",
        "2026-12-27T17:02:09Z",
        "2026-12-27 17:02:09+01:00",
        "2026/12/27T17:02:09+01:00",
        "2026-12-27T17:02:09.5+01:00",
        "2026-12-27T17:02:09+0100",
        " 2026-12-27T17:02:09+01:00",
        "2026-12-27T17:02:09+01:00 ",
        "+026-12-27T17:02:09+01:00",
        "2026-1a-27T17:02:09+01:00",
        "2026-00-10T00:00:00+00:00",
        "2026-13-01T00:00:00+00:00",
        "2026-04-31T00:00:00+00:00",
        "2026-02-29T00:00:00+00:00",
        "1900-02-29T00:00:00+00:00",
        "2026-12-00T00:00:00+00:00",
        "2026-12-27T24:00:00+00:00",
        "2026-12-27T17:60:00+00:00",
        "2026-12-27T17:02:60+00:00",
        "2026-12-27T17:02:09+18:01",
        "2026-12-27T17:02:09+01:60",
        "2026-12-27T17:02:09*01:00",
        "2026-12-27T17:02:09+01:00\n",
    };
    // The quotes in the message make a leading or trailing space visible.
    for (const char* text : cases) EXPECT_FALSE(DateTime::Parse(text)) << '"' << text << '"';
    // The explicit length keeps the zero byte in the place of the last digit. Passed as a plain C
    // string the text would end after 24 characters and be a case of short input instead.
    EXPECT_FALSE(DateTime::Parse(std::string_view("2026-12-27T17:02:09+01:0\0", 25)));
    EXPECT_TRUE(DateTime::Parse("2000-02-29T00:00:00+00:00")) << "a leap day exists";
}

TEST(DateTimeTest, SecondsBetweenAndAddSecondsCrossDaysAndOffsets) {
    auto a = *DateTime::Parse("2026-12-31T23:59:30+01:00");
    auto b = *DateTime::Parse("2027-01-01T00:00:15-01:00");
    // In UTC a is 22:59:30 and b is 01:00:15 the next day, 7245 seconds later. The result is the
    // second argument minus the first.
    EXPECT_EQ(DateTime::SecondsBetween(a, b), 2 * 3600 + 45);
    EXPECT_EQ(DateTime::SecondsBetween(b, a), -(2 * 3600 + 45));
    EXPECT_EQ(a.AddSeconds(45).ToText(), "2027-01-01T00:00:15+01:00");
    EXPECT_EQ(a.AddSeconds(-86400 * 366).ToText(), "2025-12-30T23:59:30+01:00");
}

TEST_F(WallClockTest, FixedClockAndShift) {
    auto moment = *DateTime::Parse("2026-12-27T17:02:09+01:00");
    WallClock::SetFixed(moment);
    EXPECT_EQ(WallClock::Now(), moment);
    WallClock::SetOffsetSeconds(2 * 86400);
    EXPECT_EQ(WallClock::Now().ToText(), "2026-12-29T17:02:09+01:00");
    WallClock::SetFixed(moment);
    EXPECT_EQ(WallClock::Now(), moment) << "fixing again clears the shift";
}

TEST_F(WallClockTest, SystemClockGivesConsistentLocalFields) {
    WallClock::UseSystem();
    // Reading the time on both sides of Now brackets it, so the check holds even when a second
    // ticks over in between.
    std::int64_t before = std::time(nullptr);
    DateTime now = WallClock::Now();
    std::int64_t after = std::time(nullptr);
    EXPECT_GE(now.epochSeconds, before);
    EXPECT_LE(now.epochSeconds, after);
    EXPECT_EQ(DateTime::FromEpoch(now.epochSeconds, now.utcOffsetMinutes), now);
    EXPECT_EQ(DateTime::Parse(now.ToText()), now);

    WallClock::SetOffsetSeconds(-3600);
    // The value in before is older than this call, so the margin covers the time spent since.
    EXPECT_NEAR(static_cast<double>(WallClock::Now().epochSeconds), static_cast<double>(before - 3600), 5.0);
}

} // namespace
} // namespace engine
