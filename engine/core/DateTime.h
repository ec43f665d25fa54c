#pragma once
// The local date and time, to the second, with a text form that reads back to the same value:
// "2026-12-30T03:01:27" (local time, no zone). Parsing and formatting never depend on the
// process locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;

    // The local clock now.
    static DateTime Now();
    // A moment (seconds since 1970-01-01 UTC) in local time.
    static DateTime FromUnix(int64_t seconds);
    // The moment this local date-time names; nothing when it is not a valid date.
    std::optional<int64_t> ToUnix() const;

    // "yyyy-MM-ddTHH:mm:ss".
    std::string ToText() const;
    // The ToText form (a space is accepted in place of the 'T'). Nothing for any other text
    // or an impossible date (month 13, 30 February, 25:00...).
    static std::optional<DateTime> Parse(std::string_view text);

    bool IsValid() const;
    auto operator<=>(const DateTime&) const = default;
    bool operator==(const DateTime&) const = default;
};

}  // namespace engine
