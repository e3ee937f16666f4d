// The silent backend's bookkeeping.
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/base/Time.h"

// Keeps the playback state a device would have, without making sound. Play and PlayOneShot create
// a source's entry and store voices stamped with the unscaled clock; the queries measure those
// voices against the same clock. Nothing runs when a clip ends: its voice stays stored and is
// filtered out when read. The other calls look the source up first and leave an unknown one alone.
double NullAudioBackend::Now() {
    return Time::unscaledTime();
}

const NullAudioBackend::Source* NullAudioBackend::Find(SourceId source) const {
    auto it = sources_.find(source);
    return it == sources_.end() ? nullptr : &it->second;
}

void NullAudioBackend::Play(SourceId source, std::shared_ptr<const AudioClip> clip, bool loop,
                            float volume) {
    Source& s = sources_[source];
    s.volume = volume;
    // Record reads the clip, so it has to come before the move below.
    Record(*clip, source, false, volume);
    s.main.emplace(std::move(clip), loop, 1.0f, Now());
}

void NullAudioBackend::PlayOneShot(SourceId source, std::shared_ptr<const AudioClip> clip,
                                   float volume, float volumeScale) {
    Source& s = sources_[source];
    s.volume = volume;
    // Ended one-shots are dropped here, which keeps the list from growing with every sound.
    std::erase_if(s.oneShots, [](const AudioVoice& v) { return v.Finished(Now()); });
    // Volume 0.5 at scale 0.5 is recorded as 0.25. The voice keeps just the scale, apart from the
    // source volume that SetVolume may change later.
    Record(*clip, source, true, volume * volumeScale);
    s.oneShots.emplace_back(std::move(clip), false, volumeScale, Now());
}

void NullAudioBackend::Stop(SourceId source) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    // The entry itself stays, and with it the source's volume.
    it->second.main.reset();
    it->second.oneShots.clear();
}

void NullAudioBackend::SetPaused(SourceId source, bool paused) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    auto apply = [paused](AudioVoice& v) { paused ? v.Pause(Now()) : v.Resume(Now()); };
    if (it->second.main) apply(*it->second.main);
    std::for_each(it->second.oneShots.begin(), it->second.oneShots.end(), apply);
}

void NullAudioBackend::SetVolume(SourceId source, float volume) {
    auto it = sources_.find(source);
    if (it != sources_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetLoop(SourceId source, bool loop) {
    auto it = sources_.find(source);
    if (it != sources_.end() && it->second.main) it->second.main->SetLoop(loop, Now());
}

const AudioVoice* NullAudioBackend::mainVoice(SourceId source) const {
    const Source* s = Find(source);
    // A paused clip still counts here, which is why IsPlaying asks about the pause separately. The
    // pointer lasts until the source's next Play, Stop or Release.
    if (!s || !s->main || s->main->Finished(Now())) return nullptr;
    return &*s->main;
}

std::vector<const AudioVoice*> NullAudioBackend::oneShots(SourceId source) const {
    // The pointers lead into the source's own vector, so a later PlayOneShot, Stop or Release can
    // invalidate them.
    std::vector<const AudioVoice*> sounding;
    if (const Source* s = Find(source))
        for (const AudioVoice& v : s->oneShots)
            if (!v.Finished(Now())) sounding.push_back(&v);
    return sounding;
}

float NullAudioBackend::volume(SourceId source) const {
    const Source* s = Find(source);
    // An unknown source reports 1, the same as a new entry's default.
    return s ? s->volume : 1.0f;
}

bool NullAudioBackend::IsPlaying(SourceId source) const {
    const AudioVoice* main = mainVoice(source);
    return main && !main->paused();
}

float NullAudioBackend::PlaybackTime(SourceId source) const {
    const AudioVoice* main = mainVoice(source);
    return main ? static_cast<float>(main->Position(Now())) : 0.0f;
}

void NullAudioBackend::Release(SourceId source) {
    sources_.erase(source);
}
