// AudioSystem: the process-wide choice of audio backend. With a device it plays through
// SDL_mixer; headless, or when no device opens, the game runs silent on the null backend
// (which the tests and the automation driver read) and says so, once for each reason.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

class AudioSystem {
public:
    // Replaces the current backend; sources keep working and start afresh on the new one.
    static void Init(bool wantDevice);
    // Closes the device, if any; the next use starts a silent backend.
    static void Shutdown();
    // Shutdown, and the reasons for silence may be told again.
    static void Reset();

    // The current backend (a silent one when Init never ran).
    static AudioBackend& backend();
    // The silent backend's state, or null while a device plays.
    static NullAudioBackend* nullBackend();

private:
    static void UseSilence();
    static void Report(bool& reported, const std::string& why, bool toStderr);

    static inline std::unique_ptr<AudioBackend> backend_;
    static inline NullAudioBackend* silent_ = nullptr;
    static inline bool headlessReported_ = false;
    static inline bool noDeviceReported_ = false;
};
