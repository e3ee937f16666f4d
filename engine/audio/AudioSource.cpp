// An audio source's settings and its calls into the backend.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"

// Holds a source's settings and turns its calls into backend calls keyed by the instance id. The
// settings are handed over on Play, while the setters for loop, volume and mute also reach a sound
// already going. The clip is looked up from its path when Play needs it. Enabling may start
// playback, disabling stops it, and destruction releases the backend's entry.
LOODASH_REGISTER_COMPONENT(AudioSource);

void AudioSource::Visit(FieldVisitor& v) {
    v("clip", clipPath_);
    v("loop", loop_);
    v("volume", volume_);
    v("mute", mute_);
    v("playOnAwake", playOnAwake_);
}

std::shared_ptr<const AudioClip> AudioSource::clip() {
    // The path setting is the truth: an asset (or the driver) may have changed it.
    bool stale = clip_ ? clip_->resourcePath() != clipPath_ : !clipPath_.empty();
    // A failed load leaves clip_ null with the path still set, so the next call loads and reports
    // again. A clip made in code has an empty path that matches the empty setting, so it is kept.
    if (stale) clip_ = clipPath_.empty() ? nullptr : AudioClip::Load(clipPath_);
    return clip_;
}

// The backend is not told, so a clip already sounding goes on until the next Play.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    clipPath_ = clip_ ? clip_->resourcePath() : "";
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    AudioSystem::backend().SetLoop(GetInstanceID(), loop);
}

// Assets may hold any number; the clamp applies wherever the volume is read.
float AudioSource::volume() const {
    return Mathf::Clamp01(volume_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
    // Sends the audible level, not volume_: setting 0.5 while muted stores 0.5 but sends 0, and
    // unmuting later sends the 0.5.
    AudioSystem::backend().SetVolume(GetInstanceID(), audibleVolume());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    AudioSystem::backend().SetVolume(GetInstanceID(), audibleVolume());
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning("AudioSource on '" + name() + "': cannot " + what + " while disabled");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    if (auto c = clip()) AudioSystem::backend().Play(GetInstanceID(), c, loop_, audibleVolume());
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("AudioSource on '" + name() + "': PlayOneShot was given no clip");
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    // A negative scale becomes 0; a scale above 1 is passed on as it is.
    AudioSystem::backend().PlayOneShot(GetInstanceID(), std::move(clip), audibleVolume(),
                                       std::max(volumeScale, 0.0f));
}

void AudioSource::Stop() {
    AudioSystem::backend().Stop(GetInstanceID());
}

void AudioSource::Pause() {
    AudioSystem::backend().SetPaused(GetInstanceID(), true);
}

void AudioSource::UnPause() {
    AudioSystem::backend().SetPaused(GetInstanceID(), false);
}

bool AudioSource::isPlaying() const {
    return AudioSystem::backend().IsPlaying(GetInstanceID());
}

float AudioSource::time() const {
    return AudioSystem::backend().PlaybackTime(GetInstanceID());
}

void AudioSource::OnEnable() {
    // Play checks isActiveAndEnabled, so that must already hold when OnEnable runs, or the source
    // stays silent with a warning.
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    AudioSystem::backend().Release(GetInstanceID());
}
