// DesktopVibrator: the vibrator on the desktop. It records every vibration and, when the
// window is up (SDL video initialised) and SDL finds a haptic device such as a gamepad,
// rumbles it for the same time. Headless runs and tests never touch SDL.
#pragma once

#include "engine/platform/Vibrator.h"

struct _SDL_Haptic;

class DesktopVibrator : public Vibrator {
public:
    DesktopVibrator() = default;
    ~DesktopVibrator() override;
    DesktopVibrator(const DesktopVibrator&) = delete;
    DesktopVibrator& operator=(const DesktopVibrator&) = delete;

    void Vibrate(long long milliseconds) override;
    void Cancel() override;

    const std::vector<long long>& started() const override { return started_; }

private:
    // The haptic device, opened on first use; null when there is none.
    _SDL_Haptic* Device();

    std::vector<long long> started_;
    _SDL_Haptic* haptic_ = nullptr;
    bool looked_ = false;
};
