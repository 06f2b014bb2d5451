/*
 * Converts between instants in epoch seconds and local date fields at a fixed UTC offset, and
 * supplies the current moment. FromEpoch is the central step: FromLocal, Parse, WithOffset,
 * AddSeconds and the clock all build their results through it, so clamping and field computation
 * happen in one place. The clock keeps an optional fixed moment and a shift in shared static
 * state, and applies the shift on each read.
 */
#include "engine/platform/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

namespace chr = std::chrono;

constexpr std::int64_t SecondsPerDay = 86400;
constexpr int MaxOffsetMinutes = 18 * 60;

// Days since 1970-01-01: that date gives 0 and 1969-12-31 gives -1. The date must exist; FromLocal
// checks this before calling.
std::int64_t DaysFromCivil(int year, int month, int day) {
    chr::sys_days d{chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::day{static_cast<unsigned>(day)}};
    return d.time_since_epoch().count();
}

// Local seconds (the local fields read as if they were UTC) of the first and last representable moment.
const std::int64_t MinLocal = DaysFromCivil(0, 1, 1) * SecondsPerDay;
// The start of the last day plus 86399 seconds, which is 23:59:59.
const std::int64_t MaxLocal = DaysFromCivil(9999, 12, 31) * SecondsPerDay + SecondsPerDay - 1;

struct ClockState {
    std::optional<DateTime> fixed;
    std::int64_t shift = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Reads `count` ASCII digits at `pos`; -1 when any is not a digit.
int Digits(std::string_view text, std::size_t pos, std::size_t count) {
    int v = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Rounds down where plain division rounds toward zero. For -1 second, -1 / 86400 is 0 and the
// correction makes it -1, so FromEpoch gets day -1 with 86399 seconds left: 1969-12-31 at
// 23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

} // namespace

DateTime DateTime::FromEpoch(std::int64_t epochSeconds, int utcOffsetMinutes) {
    utcOffsetMinutes = std::clamp(utcOffsetMinutes, -MaxOffsetMinutes, MaxOffsetMinutes);
    std::int64_t offset = static_cast<std::int64_t>(utcOffsetMinutes) * 60;
    // Clamp before adding so a hostile instant cannot overflow.
    std::int64_t local = std::clamp(epochSeconds, MinLocal - offset, MaxLocal - offset) + offset;
    // The bounds above are shifted by the offset, so the local value lands inside years 0 to 9999
    // at any offset.
    std::int64_t days = FloorDiv(local, SecondsPerDay);
    std::int64_t secs = local - days * SecondsPerDay;
    chr::year_month_day ymd{chr::sys_days{chr::days{days}}};

    DateTime dt;
    dt.year = static_cast<int>(ymd.year());
    dt.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    dt.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    dt.hour = static_cast<int>(secs / 3600);
    dt.minute = static_cast<int>(secs / 60 % 60);
    dt.second = static_cast<int>(secs % 60);
    dt.utcOffsetMinutes = utcOffsetMinutes;
    // Taken back from the clamped local time, not from the argument, so the fields and the instant
    // agree even after clamping.
    dt.epochSeconds = local - offset;
    return dt;
}

std::optional<DateTime> DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second,
                                            int utcOffsetMinutes) {
    // The ranges come first because the chrono types store their values narrowly and could not
    // hold a day such as 300.
    if (year < 0 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (utcOffsetMinutes < -MaxOffsetMinutes || utcOffsetMinutes > MaxOffsetMinutes) return std::nullopt;
    chr::year_month_day ymd{chr::year{year} / chr::month{static_cast<unsigned>(month)} /
                            chr::day{static_cast<unsigned>(day)}};
    // Catches dates that pass the ranges but do not exist, such as 31 April or 29 February 2023.
    if (!ymd.ok()) return std::nullopt;
    std::int64_t local = DaysFromCivil(year, month, day) * SecondsPerDay + hour * 3600 + minute * 60 + second;
    // Local time minus offset is UTC: 01:00 on 1970-01-01 at +60 minutes is 3600 - 3600 = 0.
    return FromEpoch(local - static_cast<std::int64_t>(utcOffsetMinutes) * 60, utcOffsetMinutes);
}

std::string DateTime::ToText() const {
    // The sign is printed on its own, so the parts must be positive: -90 gives '-', 90 / 60 = 1
    // and 90 % 60 = 30, which reads "-01:30".
    int off = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", year, month, day, hour, minute,
                  second, utcOffsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // "YYYY-MM-DDTHH:MM:SS+HH:MM"
    if (text.size() != 25) return std::nullopt;
    // The length check above makes these fixed positions valid to read.
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
        text[22] != ':')
        return std::nullopt;
    if (text[19] != '+' && text[19] != '-') return std::nullopt;
    int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    int offHours = Digits(text, 20, 2), offMinutes = Digits(text, 23, 2);
    // Offset minutes need their limit here, since "+01:75" would otherwise add up to 135 and pass
    // as +02:15. The remaining upper limits are left to FromLocal.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || offHours < 0 ||
        offMinutes < 0 || offMinutes > 59)
        return std::nullopt;
    // The sign covers hours and minutes together: "-01:30" is -(60 + 30) = -90.
    int offset = (offHours * 60 + offMinutes) * (text[19] == '-' ? -1 : 1);
    return FromLocal(year, month, day, hour, minute, second, offset);
}

DateTime DateTime::WithOffset(int offsetMinutes) const { return FromEpoch(epochSeconds, offsetMinutes); }

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    // Saturate rather than overflow; FromEpoch clamps to the representable years anyway.
    std::int64_t limit = MaxLocal - MinLocal;
    // The limit is the whole representable span, enough to move from one end to the other, yet
    // small enough that the sum for an instant in range cannot overflow.
    return FromEpoch(epochSeconds + std::clamp(seconds, -limit, limit), utcOffsetMinutes);
}

double DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>(to.epochSeconds - from.epochSeconds);
}

DateTime WallClock::Now() {
    auto& s = State();
    // The stored moment itself is not moved, so repeated reads do not add up the shift.
    if (s.fixed) return s.fixed->AddSeconds(s.shift);
    std::int64_t now = static_cast<std::int64_t>(std::time(nullptr)) + s.shift;
    std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    int offsetMinutes = 0;
    // The offset is looked up for the shifted instant, so a shift across a daylight saving change
    // shows the offset of the new date. If the lookup fails, the time is given in UTC.
    if (localtime_r(&t, &local)) offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return DateTime::FromEpoch(now, offsetMinutes);
}

void WallClock::SetFixed(const DateTime& moment) {
    // Rebuilt from the instant so hand-made fields cannot disagree with it.
    State() = ClockState{DateTime::FromEpoch(moment.epochSeconds, moment.utcOffsetMinutes), 0};
}

void WallClock::SetOffsetSeconds(std::int64_t seconds) {
    std::int64_t limit = MaxLocal - MinLocal;
    // Replaces the earlier shift instead of adding to it.
    State().shift = std::clamp(seconds, -limit, limit);
}

void WallClock::UseSystem() { State() = ClockState{}; }

} // namespace engine
