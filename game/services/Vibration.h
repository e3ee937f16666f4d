// Vibration: the one door to the device vibrator. It obeys the profile's vibrate switch and
// keeps a 0.1 s anti-stutter window: inside a window a request only replaces the running
// vibration when it is longer. Static state; measured on the game clock.
#pragma once

class Vibration {
public:
    static constexpr float kWindowSeconds = 0.1f;

    static void Vibrate(long long milliseconds);
    // Closes the window, as at the start of a run (tests).
    static void Reset();

    // End of the current window, in game-clock seconds.
    static inline float timeVibrate = 0.0f;
    // Duration of the vibration started in the current window.
    static inline long long currentStrengthVibrate = 0;
};
