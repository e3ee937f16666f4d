// The wall clock at start, captured once, plus the game's real time since.
#include "engine/platform/WallClock.h"

#include <cmath>
#include <ctime>

#include "engine/base/Time.h"

WallClock::TimePoint& WallClock::start() {
    static TimePoint start = std::chrono::system_clock::now();
    return start;
}

WallClock::TimePoint WallClock::now() {
    // To the millisecond: a float clock of 60 frames reads a hair under one second.
    const std::chrono::milliseconds elapsed(std::llround(Time::realtimeSinceStartup() * 1000.0));
    return start() + elapsed;
}

void WallClock::SetStart(TimePoint start) {
    WallClock::start() = start;
}

std::string WallClock::ToIsoText(TimePoint point) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(point);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

long long WallClock::ToEpochSeconds(TimePoint point) {
    return std::chrono::duration_cast<std::chrono::seconds>(point.time_since_epoch()).count();
}
