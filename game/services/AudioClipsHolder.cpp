// AudioClipsHolder: building the name-to-clip map.
#include "game/services/AudioClipsHolder.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"

// Loads the clips listed in soundList on Awake and files them in audioPool under each clip's own
// name, not its path, where TryGetAudioClip finds them.
LOODASH_REGISTER_COMPONENT(AudioClipsHolder);

void AudioClipsHolder::Visit(FieldVisitor& v) {
    v("soundList", soundList);
}

void AudioClipsHolder::Awake() {
    for (const std::string& path : soundList) {
        if (path.empty()) continue;
        auto clip = AudioClip::Load(path);  // reports a clip that does not load
        if (!clip) continue;
        // emplace leaves an existing entry alone, so of two clips with one name the first listed
        // stays.
        if (!audioPool.emplace(clip->name(), clip).second)
            Debug::LogError("AudioClipsHolder on '" + name() + "': two clips are named '" +
                            clip->name() + "'");
    }
}

std::shared_ptr<const AudioClip> AudioClipsHolder::TryGetAudioClip(const std::string& name) const {
    auto found = audioPool.find(name);
    return found == audioPool.end() ? nullptr : found->second;
}
