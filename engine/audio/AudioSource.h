// AudioSource: a component that plays clips — its main clip with Play (looping or not) and
// one-shots mixed over it with PlayOneShot. Settings: volume clamped to [0, 1],
// mute, loop, play-on-awake (plays each time the source is enabled, not only the first).
// Disabling or destroying the source stops it. The sound itself is the AudioSystem's
// backend's business; the clip setting is a resource path, loaded when first needed.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

class AudioSource : public Behaviour {
    LOODASH_COMPONENT("AudioSource")
public:
    void Visit(FieldVisitor& v) override;

    // The clip, loaded from the "clip" setting when an asset set it; null when none.
    std::shared_ptr<const AudioClip> clip();
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const;
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from the beginning (one-shots already sounding go on).
    void Play();
    // Plays `clip` once at volume × `volumeScale`, over whatever the source plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Ends the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into the clip; 0 when stopped.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float audibleVolume() const { return mute_ ? 0.0f : volume(); }
    bool CanPlay(const char* what);

    std::string clipPath_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
};
