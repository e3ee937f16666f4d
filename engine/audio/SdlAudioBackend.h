// SdlAudioBackend: sound on the audio device through SDL_mixer. SDL_mixer plays one chunk
// per channel with the repeat count fixed when it starts, so a source is a small group of
// channels: one for its main clip and one per one-shot still sounding. Channels are taken
// from a shared set that grows when every channel is busy. Each clip is decoded into a
// chunk once, on first play.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioVoice.h"

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device; null with `error` when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "SDL_mixer"; }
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

private:
    SdlAudioBackend() = default;

    struct Channel {
        SourceId owner = 0;  // 0: free once it has stopped
        bool main = false;
        float volumeScale = 1.0f;
    };
    struct Source {
        float volume = 1.0f;
        int mainChannel = -1;
        bool startedLooping = false;
        std::optional<AudioVoice> main;
    };
    static double Now();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int AcquireChannel();
    int Start(SourceId source, const std::shared_ptr<const AudioClip>& clip, bool loop,
              float volumeScale);
    bool OwnsMain(SourceId source, const Source& s) const;
    std::vector<int> ChannelsOf(SourceId source) const;
    void ApplyVolume(int channel, float sourceVolume);

    std::unordered_map<int, Mix_Chunk*> chunks_;  // by clip id
    std::vector<Channel> channels_;
    std::unordered_map<SourceId, Source> sources_;
};
