// Recorded vibrations, with a rumble on a haptic device when there is one.
#include "engine/platform/DesktopVibrator.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"

namespace {
// Records each valid vibration first and then tries to rumble, so the record does not depend on
// hardware. Device() looks for a haptic device once and remembers the answer, and the destructor
// closes what it opened.
constexpr float kRumbleStrength = 0.75f;
}  // namespace

DesktopVibrator::~DesktopVibrator() {
    if (haptic_) SDL_HapticClose(haptic_);
}

void DesktopVibrator::Vibrate(long long milliseconds) {
    if (milliseconds <= 0) {
        Debug::LogError("Vibrator: a vibration of " + std::to_string(milliseconds) +
                        " ms is not a vibration");
        return;
    }
    started_.push_back(milliseconds);
    Debug::Log("Vibrator: " + std::to_string(milliseconds) + " ms");
    if (SDL_Haptic* haptic = Device()) {
        // SDL takes a 32-bit length; clamping keeps a longer request from wrapping round to a
        // short one.
        const auto length = static_cast<Uint32>(std::min<long long>(milliseconds, SDL_MAX_UINT32));
        SDL_HapticRumblePlay(haptic, kRumbleStrength, length);
    }
}

void DesktopVibrator::Cancel() {
    // Uses haptic_ directly rather than Device(), so cancelling never opens a device.
    if (haptic_) SDL_HapticRumbleStop(haptic_);
}

SDL_Haptic* DesktopVibrator::Device() {
    if (looked_) return haptic_;
    // Set before the checks, so a failed search is final too: if video is not up at the first
    // vibration, later ones do not look again.
    looked_ = true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() <= 0) return nullptr;
    haptic_ = SDL_HapticOpen(0);
    // A device that cannot rumble is closed and forgotten, so a non-null haptic_ is always ready
    // to play.
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }
    return haptic_;
}
