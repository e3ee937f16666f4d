// AudioBackend: what actually makes (or pretends to make) sound. Each AudioSource is one
// source here, keyed by its instance id: a main clip started by Play (which replaces the
// previous one) plus one-shots mixed over it. Volumes are in [0, 1]; a one-shot sounds at
// the source volume times its own scale. Calls about a source the backend never saw are
// harmless, so a source outlives a backend switch. Clips passed in are never null. Every
// backend lists the sounds it started, for the tests and the automation driver.
#pragma once

#include <memory>
#include <string>
#include <vector>

class AudioClip;

// One sound as it started.
struct StartedSound {
    std::string clip;
    int source = 0;
    bool oneShot = false;
    float volume = 0;  // what it sounded at: source volume, times the scale for a one-shot
    float time = 0;    // game time (Time::time()) at the start
};

class AudioBackend {
public:
    using SourceId = int;

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    virtual void Play(SourceId source, std::shared_ptr<const AudioClip> clip, bool loop,
                      float volume) = 0;
    virtual void PlayOneShot(SourceId source, std::shared_ptr<const AudioClip> clip, float volume,
                             float volumeScale) = 0;
    // Ends the main clip and every one-shot of the source.
    virtual void Stop(SourceId source) = 0;
    virtual void SetPaused(SourceId source, bool paused) = 0;
    virtual void SetVolume(SourceId source, float volume) = 0;
    virtual void SetLoop(SourceId source, bool loop) = 0;
    // Whether the main clip is sounding (not paused, not ended).
    virtual bool IsPlaying(SourceId source) const = 0;
    // Seconds into the main clip; 0 when there is none.
    virtual float PlaybackTime(SourceId source) const = 0;
    // The source is gone: stop it and forget it.
    virtual void Release(SourceId source) = 0;

    // Every sound started since the backend began (or since ClearStarted), in order.
    const std::vector<StartedSound>& started() const { return started_; }
    void ClearStarted() { started_.clear(); }

protected:
    void Record(const AudioClip& clip, SourceId source, bool oneShot, float volume);

private:
    std::vector<StartedSound> started_;
};
