// WallClock: the date and time the device services report (notification fire times, remote
// fetch and throttling times). It is the wall clock at start plus the time the game clock has
// run since (Time::realtimeSinceStartup), so a driver run on its virtual clock dates things
// the same way every time.
#pragma once

#include <chrono>
#include <string>

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint now();
    // Fixes the wall clock at start (tests); the first call to now() otherwise reads it.
    static void SetStart(TimePoint start);
    // "2024-01-31T12:00:00Z": UTC, whole seconds.
    static std::string ToIsoText(TimePoint point);
    static long long ToEpochSeconds(TimePoint point);

private:
    static TimePoint& start();
};
