// AudioClipsHolder: the table of effect clips that SoundManager plays by name, on the
// "MainSound" asset. `soundList` holds the clips' resource paths ("Sounds/Button"); when the
// holder first wakes it loads them into `audioPool`, keyed by each clip asset's own name.
// Empty entries are skipped; a clip that does not load or repeats a name is an error.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

class AudioClipsHolder : public Behaviour {
    LOODASH_COMPONENT("AudioClipsHolder")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override;

    // The clip of that name, or null (also before the holder has woken).
    std::shared_ptr<const AudioClip> TryGetAudioClip(const std::string& name) const;

    std::vector<std::string> soundList;
    std::map<std::string, std::shared_ptr<const AudioClip>> audioPool;
};
