// Vibrator: the device vibrator as the game sees it — vibrate for a number of milliseconds,
// cancel the running vibration — with the durations of every vibration started, for the
// driver and tests.
#pragma once

#include <vector>

class Vibrator {
public:
    virtual ~Vibrator() = default;

    virtual void Vibrate(long long milliseconds) = 0;
    virtual void Cancel() = 0;

    virtual const std::vector<long long>& started() const = 0;
};
