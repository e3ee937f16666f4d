// Playing sources on SDL_mixer channels.
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"

namespace {
// Plays sources on SDL_mixer channels. Start decodes the clip or reuses its cached chunk, takes an
// idle channel, marks it with the source's id and sets its level; Play then also marks it as the
// main clip and starts a voice that tracks the position. A channel keeps its old mark after its
// sound ends, until it is reused, so the main channel is checked with OwnsMain before use. The
// destructor closes what Open opened.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;  // samples per mix: about 23 ms of latency
constexpr int kInitialChannels = 16;

// The sound libraries below SDL write their own complaints to standard error while a device
// is looked for (one line per card and plug-in tried); the game says once what it does about
// a missing device, so their lines are held back while the device opens.
class QuietStderr {
public:
    // The duplicate keeps the real standard error reachable while descriptor 2 points elsewhere.
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // If either descriptor is missing, standard error is left as it was and quiet_ stays
        // false; the destructor still closes a valid saved_.
        if (saved_ < 0 || null < 0) {
            if (null >= 0) close(null);
            return;
        }
        // Text buffered so far belongs to the real standard error, so it is flushed before the
        // switch.
        std::fflush(stderr);
        dup2(null, STDERR_FILENO);
        close(null);
        quiet_ = true;
    }
    ~QuietStderr() {
        if (quiet_) {
            // Flushed before the restore, so that text buffered during the quiet time does not
            // come out afterwards.
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
        }
        if (saved_ >= 0) close(saved_);
    }
    // A copy would restore and close the same descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
    bool quiet_ = false;
};
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    // Lasts until Open returns, whichever way it returns.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        // The message is copied before the subsystem is shut down, since a later SDL call could
        // replace it.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // Sized by what the mixer really allocated, because channels_ is indexed by mixer channel
    // number.
    backend->channels_.resize(Mix_AllocateChannels(kInitialChannels));
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // The order matters: silence the channels, free the chunks while the mixer is still open, then
    // close the mixer and the subsystem under it.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioBackend::Now() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

// Chunks are cached by clip id, which is not reused during a run, and live until the backend is
// destroyed. A failed decode is not cached, so the next attempt reports it again.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
    // SDL takes the size as an int, so a larger one would not survive the cast below.
    if (clip.bytes().size() > static_cast<size_t>(INT_MAX)) {
        Debug::LogError("AudioClip '" + clip.name() + "' is too large to play");
        return nullptr;
    }
    SDL_RWops* file =
        SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
    // The 1 makes the mixer close the reader itself, on failure too.
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (!chunk) {
        Debug::LogError("AudioClip '" + clip.name() +
                        "': SDL_mixer cannot decode it: " + Mix_GetError());
        return nullptr;
    }
    return chunks_[clip.id()] = chunk;
}

int SdlAudioBackend::AcquireChannel() {
    int count = static_cast<int>(channels_.size());
    for (int i = 0; i < count; ++i)
        if (!Mix_Playing(i)) return i;  // paused channels count as playing
    // With 16 busy channels this asks for 32 and returns 16, the first new one. If the mixer
    // grants no more, the result is -1.
    channels_.resize(Mix_AllocateChannels(count * 2));
    return static_cast<int>(channels_.size()) > count ? count : -1;
}

int SdlAudioBackend::Start(SourceId source, const std::shared_ptr<const AudioClip>& clip, bool loop,
                           float volumeScale) {
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (!chunk) return -1;
    int channel = AcquireChannel();
    if (channel < 0) {
        Debug::LogError("AudioClip '" + clip->name() + "': no mixer channel is free");
        return -1;
    }
    // Overwrites whatever mark the channel's last sound left. The main flag starts false; Play
    // sets it once Start has succeeded.
    channels_[channel] = {source, false, volumeScale};
    // The level is set before the sound starts, so callers must store the source's volume before
    // calling Start.
    ApplyVolume(channel, sources_[source].volume);
    // The mixer counts repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Debug::LogError("AudioClip '" + clip->name() + "': " + Mix_GetError());
        channels_[channel].owner = 0;
        return -1;
    }
    return channel;
}

// A remembered channel may have been reused since the main clip ended. If a one-shot of the same
// source took it, the owner still matches, and just the main flag tells them apart.
bool SdlAudioBackend::OwnsMain(SourceId source, const Source& s) const {
    return s.mainChannel >= 0 && channels_[s.mainChannel].owner == source &&
           channels_[s.mainChannel].main;
}

std::vector<int> SdlAudioBackend::ChannelsOf(SourceId source) const {
    std::vector<int> owned;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].owner == source) owned.push_back(static_cast<int>(i));
    return owned;
}

void SdlAudioBackend::ApplyVolume(int channel, float sourceVolume) {
    // Volume 0.5 at scale 0.5 gives 0.25, which is 32 of the mixer's 128 steps. Volume 0.5 at
    // scale 3 gives 1.5 and is clamped to full level.
    float level = Mathf::Clamp01(sourceVolume * channels_[channel].volumeScale);
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::Play(SourceId source, std::shared_ptr<const AudioClip> clip, bool loop,
                           float volume) {
    Source& s = sources_[source];
    s.volume = volume;
    // Halting the old main clip first frees its channel, so Start can take it again. One-shots on
    // other channels go on.
    if (OwnsMain(source, s)) {
        Mix_HaltChannel(s.mainChannel);
        channels_[s.mainChannel].owner = 0;
    }
    // Cleared before Start, so a failed start leaves the source with no main clip instead of a
    // stale one.
    s.mainChannel = -1;
    s.main.reset();
    int channel = Start(source, clip, loop, 1.0f);
    if (channel < 0) return;
    channels_[channel].main = true;
    s.mainChannel = channel;
    s.startedLooping = loop;
    // Reached only once the mixer has accepted the sound, and placed before the clip is moved
    // away.
    Record(*clip, source, false, volume);
    s.main.emplace(std::move(clip), loop, 1.0f, Now());
}

void SdlAudioBackend::PlayOneShot(SourceId source, std::shared_ptr<const AudioClip> clip,
                                  float volume, float volumeScale) {
    sources_[source].volume = volume;
    if (Start(source, clip, false, volumeScale) >= 0)
        Record(*clip, source, true, volume * volumeScale);
}

void SdlAudioBackend::Stop(SourceId source) {
    // ChannelsOf returns a separate list, so clearing owners here does not disturb the loop.
    for (int channel : ChannelsOf(source)) {
        Mix_HaltChannel(channel);
        channels_[channel].owner = 0;
    }
    if (auto it = sources_.find(source); it != sources_.end()) {
        it->second.mainChannel = -1;
        it->second.main.reset();
    }
}

void SdlAudioBackend::SetPaused(SourceId source, bool paused) {
    for (int channel : ChannelsOf(source))
        paused ? Mix_Pause(channel) : Mix_Resume(channel);
    auto it = sources_.find(source);
    if (it == sources_.end() || !it->second.main) return;
    // The voice's clock has to stop and resume with the channel, or PlaybackTime would run on
    // through a pause.
    paused ? it->second.main->Pause(Now()) : it->second.main->Resume(Now());
}

void SdlAudioBackend::SetVolume(SourceId source, float volume) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    it->second.volume = volume;
    // One-shots keep their own scale, so each channel's level is worked out anew.
    for (int channel : ChannelsOf(source))
        ApplyVolume(channel, volume);
}

void SdlAudioBackend::SetLoop(SourceId source, bool loop) {
    auto it = sources_.find(source);
    // A clip started to play once cannot be made to repeat: the mixer fixed that at start.
    if (it == sources_.end() || !OwnsMain(source, it->second) || !it->second.startedLooping) return;
    Source& s = it->second;
    // OwnsMain holds only after Play has filled s.main, so it is used here without a check. It
    // must learn the new loop flag before Remaining is asked.
    s.main->SetLoop(loop, Now());
    // Expiry 0 would mean "never" to the mixer, so end a finished pass after 1 ms.
    int ms = static_cast<int>(std::ceil(s.main->Remaining(Now()) * 1000.0));
    // The mixer channel itself loops without end, so the last pass is ended by a timer: 0.75 s
    // left gives 750 ms. Switching the loop back on passes -1, which removes the timer.
    Mix_ExpireChannel(s.mainChannel, loop ? -1 : std::max(ms, 1));
}

bool SdlAudioBackend::IsPlaying(SourceId source) const {
    auto it = sources_.find(source);
    if (it == sources_.end() || !OwnsMain(source, it->second)) return false;
    // The mixer counts a paused channel as playing, hence the second test.
    return Mix_Playing(it->second.mainChannel) && !Mix_Paused(it->second.mainChannel);
}

float SdlAudioBackend::PlaybackTime(SourceId source) const {
    auto it = sources_.find(source);
    if (it == sources_.end() || !OwnsMain(source, it->second) ||
        !Mix_Playing(it->second.mainChannel))
        return 0.0f;
    // The position comes from the voice's clock; the mixer is asked only whether the channel is
    // still in use.
    return static_cast<float>(it->second.main->Position(Now()));
}

void SdlAudioBackend::Release(SourceId source) {
    // Stop comes first so that no channel keeps sounding for a forgotten source. Decoded chunks
    // stay cached for other sources.
    Stop(source);
    sources_.erase(source);
}
