// LocalDateTime: the device's local date and time as the profile's daily bonus sees it.
// Times are "wall seconds": the local calendar fields counted as if they were UTC, so that
// differences are calendar differences (a daylight-saving change does not shorten a day).
// Text is ISO-8601 without a zone, "2026-12-22T00:00:00". The clock is WallClock, which
// tests and the driver can fix.
#pragma once

#include <optional>
#include <string>

class LocalDateTime {
public:
    static constexpr long long kSecondsPerDay = 86400;

    static long long Now();
    static long long MidnightToday();
    static std::string Format(long long wallSeconds);
    // Nothing when the text is not a valid date and time in the format above.
    static std::optional<long long> Parse(const std::string& text);
};
