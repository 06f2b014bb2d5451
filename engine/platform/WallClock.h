#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A moment as a person reads it: local date and time fields, the UTC offset in force, and the
// instant they name. Whole seconds only, so the text form reads back to exactly the same instant.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int utcOffsetMinutes = 0;
    // Seconds since 1970-01-01T00:00:00Z.
    std::int64_t epochSeconds = 0;

    // The instant seen at a UTC offset. Instants outside years 0000..9999 are clamped to that range.
    static DateTime FromEpoch(std::int64_t epochSeconds, int utcOffsetMinutes);
    // Local fields at an offset; nullopt for a date or time that does not exist.
    static std::optional<DateTime> FromLocal(int year, int month, int day, int hour, int minute, int second,
                                             int utcOffsetMinutes);

    // The one text form, independent of locale: "2026-12-27T17:02:09+01:00" (UTC is "+00:00").
    std::string ToText() const;
    // Reads exactly that form; anything else (other separators, "Z", fractions, out-of-range fields,
    // offsets beyond +-18:00) gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

    // Same instant, other offset; and an instant moved by whole seconds at the same offset.
    DateTime WithOffset(int utcOffsetMinutes) const;
    DateTime AddSeconds(std::int64_t seconds) const;
    // Seconds from `from` to `to` (negative when `to` is earlier).
    static double SecondsBetween(const DateTime& from, const DateTime& to);

    bool operator==(const DateTime&) const = default;
};

// The wall clock. Reads the system's local time unless a test fixes it or shifts it.
class WallClock {
public:
    // Now, plus the shift set by SetOffsetSeconds.
    static DateTime Now();
    // Stops the clock at `moment`'s instant and offset (its fields are recomputed from them, so build
    // moments with FromLocal, FromEpoch or Parse) and clears the shift.
    static void SetFixed(const DateTime& moment);
    // Shifts every later Now() by whole seconds, fixed clock or not (e.g. "two days later").
    static void SetOffsetSeconds(std::int64_t seconds);
    // Back to the system clock, no shift.
    static void UseSystem();
};

} // namespace engine
