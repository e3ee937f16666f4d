// NullAudioBackend: the silent backend of headless runs, machines without an audio device,
// tests and the automation driver. It plays nothing but keeps everything a listener could
// know: which clip each source plays and where it is, and the one-shots still sounding.
// Playback advances with the frame clock's unscaled time, because a device keeps playing
// whatever the game's time scale is.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioVoice.h"

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    void Play(SourceId source, std::shared_ptr<const AudioClip> clip, bool loop,
              float volume) override;
    void PlayOneShot(SourceId source, std::shared_ptr<const AudioClip> clip, float volume,
                     float volumeScale) override;
    void Stop(SourceId source) override;
    void SetPaused(SourceId source, bool paused) override;
    void SetVolume(SourceId source, float volume) override;
    void SetLoop(SourceId source, bool loop) override;
    bool IsPlaying(SourceId source) const override;
    float PlaybackTime(SourceId source) const override;
    void Release(SourceId source) override;

    // The source's main clip while it is paused or sounding, or null.
    const AudioVoice* mainVoice(SourceId source) const;
    // The source's one-shots that have not ended yet.
    std::vector<const AudioVoice*> oneShots(SourceId source) const;
    float volume(SourceId source) const;

private:
    struct Source {
        float volume = 1.0f;
        std::optional<AudioVoice> main;
        std::vector<AudioVoice> oneShots;
    };
    static double Now();
    const Source* Find(SourceId source) const;

    std::unordered_map<SourceId, Source> sources_;
};
