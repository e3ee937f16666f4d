// LocalDateTime: local calendar fields through localtime_r, arithmetic through timegm.
#include "game/core/LocalDateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/platform/WallClock.h"

namespace {
// Format and Parse treat wall seconds as UTC fields; only Now consults the device's zone. Parse
// formats its result again and compares it with the input, so the zero padding here also decides
// what it accepts: "2026-1-5T00:00:00" is refused.
constexpr const char* kFormat = "%04d-%02d-%02dT%02d:%02d:%02d";

std::tm FieldsOf(long long wallSeconds) {
    std::time_t t = static_cast<std::time_t>(wallSeconds);
    std::tm fields{};
    gmtime_r(&t, &fields);
    return fields;
}
}  // namespace

long long LocalDateTime::Now() {
    std::time_t now = std::chrono::system_clock::to_time_t(WallClock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // Reading local fields as UTC shifts the count by the zone's offset: at UTC+2 the result is
    // 7200 above the real UTC seconds.
    return static_cast<long long>(timegm(&local));
}

long long LocalDateTime::MidnightToday() {
    long long now = Now();
    // Division truncates toward zero, so times before 1970 need one day less: -1 gives day -1, and
    // midnight at -86400.
    long long days = now / kSecondsPerDay - (now % kSecondsPerDay < 0 ? 1 : 0);
    return days * kSecondsPerDay;
}

std::string LocalDateTime::Format(long long wallSeconds) {
    std::tm f = FieldsOf(wallSeconds);
    char text[80];  // room for any int fields
    std::snprintf(text, sizeof text, kFormat, f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
                  f.tm_min, f.tm_sec);
    return text;
}

std::optional<long long> LocalDateTime::Parse(const std::string& text) {
    int year, month, day, hour, minute, second, consumed = 0;
    // %n is not among the six counted conversions; it stores the characters read, which exposes
    // trailing text such as a "Z".
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute,
                    &second, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    long long wallSeconds = static_cast<long long>(timegm(&fields));
    // timegm normalises out-of-range fields (February 30th); such text is not a date.
    if (Format(wallSeconds) != text) return std::nullopt;
    return wallSeconds;
}
