// SoundManager: everything the game hears. One background music track on `bgMusic` with
// one-second fades (in: linear from 0 to the steady 0.5; out: from 0.5 down, silent after
// half a second), effects on `sound` with a 0.1 s repeat gate per clip, and `sound_medium`
// for continuous effects that gameplay starts and stops (drawing, walking, sliding).
// Effects are looked up by name in the AudioClipsHolder of the "MainSound" asset; the
// profile's music and sound switches decide what may start, and the event "ChangeMusic"
// applies a music switch at once. Created once, beside the game manager, by InitInstance.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/services/AudioClipsHolder.h"

class SoundManager : public Behaviour {
    LOODASH_COMPONENT("SoundManager")

public:
    static constexpr float MIN_INTERVAL = 0.1f;
    static constexpr float kSteadyMusicVolume = 0.5f;
    static constexpr const char* kPrefabPath = "SoundManager";
    static constexpr const char* kClipsPrefabPath = "MainSound";
    static constexpr const char* kMusicFolder = "Musics/";

    // Creates the sound manager from its asset under `parent`, once.
    static void InitInstance(Transform* parent);

    void Visit(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts `name` with a fade-in unless it is the track already playing; `overrideMode`
    // ends an ordered sequence. With music off only the name and loop flag are kept.
    void PlayBGMusic(const std::string& name, bool loop, bool overrideMode);
    void StopBGMusic();
    // Starts the current track again with a fade-in (also during a fade-out).
    void ResumeBGMusic();
    // Plays the tracks one after another, the last one looping.
    void PlayOrderedBgm(const std::vector<std::string>& names);
    void StopOrderedBgm();
    void SetBGVol(float volume);
    float GetBGVol() const;

    void PlaySound(const std::string& name, bool loop, float delay, float volumeScale);
    void PlaySound(std::shared_ptr<const AudioClip> clip, bool loop, float delay,
                   float volumeScale);
    void PlaySoundMedium(const std::string& name, bool loop, float volumeScale);
    void StopSoundMedium();
    void PauseSoundMedium();
    void ResumeSoundMedium();
    std::shared_ptr<const AudioClip> GetCatchedAudioClip(const std::string& name) const;

    // The repeat gate: true, recording the time, when the clip last started more than
    // MIN_INTERVAL ago (a clip never played counts as started at time 0).
    bool SetStartTime(int clipId);

    static inline Ref<SoundManager> instance;

    Ref<AudioSource> bgMusic;
    Ref<AudioSource> sound;
    Ref<AudioSource> sound_medium;
    std::string bgMusicName;
    std::map<int, float> _startTimes;
    bool fadeInning = false;
    bool fadeOuting = false;
    float fadeInOutTimeMax = 1.0f;  // seconds of a music fade
    float fadeInOutTime = 0.0f;
    Coroutine orderBgm;
    Ref<AudioClipsHolder> audioClipHolder;

private:
    void OnMusicChanged();
    void AdvanceFadeOut();
    void AdvanceFadeIn();
    Routine PlaySoundAfter(std::shared_ptr<const AudioClip> clip, float delay, float volumeScale);
    Routine OrderedBgmRoutine(std::vector<std::string> names);

    int musicListener_ = 0;
};
