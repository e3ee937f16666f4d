// Choosing between the device and silence.
#include "engine/audio/AudioSystem.h"

#include <cstdio>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Debug.h"

// Picks the one backend that sources play through, and owns it. Init drops the old backend before
// it opens a device, and falls back to the silent one when no device is wanted or none opens.
// backend() also creates the silent one if nothing is set.
void AudioSystem::Init(bool wantDevice) {
    Shutdown();
    if (!wantDevice) {
        UseSilence();
        Report(headlessReported_, "headless run", false);
        return;
    }
    std::string error;
    if (auto device = SdlAudioBackend::Open(error)) {
        backend_ = std::move(device);
        return;
    }
    UseSilence();
    // Someone expected sound: tell them even when the debug log is off.
    Report(noDeviceReported_, "no audio device (" + error + ")", true);
}

void AudioSystem::UseSilence() {
    auto silent = std::make_unique<NullAudioBackend>();
    // The plain pointer is taken before ownership moves away; it must be cleared whenever backend_
    // goes.
    silent_ = silent.get();
    backend_ = std::move(silent);
}

void AudioSystem::Report(bool& reported, const std::string& why, bool toStderr) {
    // The flag belongs to one reason, so the other can still be reported.
    if (reported) return;
    reported = true;
    std::string line = "audio: " + why + "; the game runs silent";
    Debug::Log(line);
    if (toStderr) std::fprintf(stderr, "loodash: %s\n", line.c_str());
}

void AudioSystem::Shutdown() {
    backend_.reset();
    silent_ = nullptr;
}

void AudioSystem::Reset() {
    Shutdown();
    headlessReported_ = false;
    noDeviceReported_ = false;
}

AudioBackend& AudioSystem::backend() {
    if (!backend_) UseSilence();
    return *backend_;
}

NullAudioBackend* AudioSystem::nullBackend() {
    // Called for its effect: it creates the silent backend if there is none yet.
    backend();
    return silent_;
}
