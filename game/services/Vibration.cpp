// Vibration: the switch and the anti-stutter window.
#include "game/services/Vibration.h"

#include "engine/base/Time.h"
#include "engine/platform/PlatformServices.h"
#include "game/services/ServiceProfile.h"

// Checks the profile switch, then compares the game clock with the shared window end. With 300 ms
// at t = 1.00 the window runs to 1.10; at 1.05 a request for 200 is dropped, while 400 cancels and
// restarts the vibration without moving the end.
void Vibration::Vibrate(long long milliseconds) {
    if (!ServiceProfile::Current().Vibrate()) return;
    Vibrator& vibrator = PlatformServices::vibrator();
    if (Time::time() < timeVibrate) {
        if (currentStrengthVibrate >= milliseconds) return;
        currentStrengthVibrate = milliseconds;
        vibrator.Cancel();
        vibrator.Vibrate(milliseconds);
        return;
    }
    timeVibrate = Time::time() + kWindowSeconds;
    currentStrengthVibrate = milliseconds;
    vibrator.Vibrate(milliseconds);
}

void Vibration::Reset() {
    // With the end at zero, the next request finds no window and starts its own.
    timeVibrate = 0.0f;
    currentStrengthVibrate = 0;
}
