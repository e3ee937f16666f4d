// The started-sound list every backend keeps.
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Time.h"

void AudioBackend::Record(const AudioClip& clip, SourceId source, bool oneShot, float volume) {
    started_.push_back({clip.name(), source, oneShot, volume, Time::time()});
}
