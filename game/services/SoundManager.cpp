// SoundManager: music with fades, gated effects and the medium channel.
#include "game/services/SoundManager.h"

#include "engine/assets/Resources.h"
#include "engine/base/Debug.h"
#include "engine/base/Time.h"
#include "engine/events/EventBus.h"
#include "engine/pool/ObjectPool.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "game/services/EventVariables.h"
#include "game/services/ServiceProfile.h"

// Plays background music with fades, plus one-shot and looping effects, and asks the profile's
// switches before starting a sound. InitInstance spawns the manager; its Start then loads the clip
// holder and listens for the music switch. Music requests meet in PlayBGMusic, which starts the
// source at volume zero and leaves the fade to Update, driven by fadeInning, fadeOuting and the
// one clock they share, fadeInOutTime. Effects asked for by name are looked up in the clip holder,
// so they stay silent until Start has filled it.
LOODASH_REGISTER_COMPONENT(SoundManager);

namespace {
// A pooled copy of the asset at the origin; null (reported by Resources) when it is missing.
GameObject* SpawnAsset(const char* path) {
    GameObject* prefab = Resources::LoadPrefab(path);
    return prefab ? ObjectPool::Spawn(prefab, Vector3::zero(), Quaternion::identity()) : nullptr;
}
}  // namespace

void SoundManager::InitInstance(Transform* parent) {
    if (instance) return;
    GameObject* created = SpawnAsset(kPrefabPath);
    SoundManager* manager = created ? created->GetComponent<SoundManager>() : nullptr;
    if (!manager) {
        Debug::LogError("SoundManager.InitInstance: the asset '" + std::string(kPrefabPath) +
                        "' has no SoundManager");
        return;
    }
    instance = manager;
    created->transform()->SetParent(parent);
}

// The repeat gate's times, the ordered sequence and the listener id are not visited, so a visitor
// neither sees nor restores them.
void SoundManager::Visit(FieldVisitor& v) {
    v("bgMusic", bgMusic);
    v("sound", sound);
    v("sound_medium", sound_medium);
    v("fadeInOutTimeMax", fadeInOutTimeMax);
    v.state("bgMusicName", bgMusicName);
    v.state("fadeInning", fadeInning);
    v.state("fadeOuting", fadeOuting);
    v.state("fadeInOutTime", fadeInOutTime);
    v.state("audioClipHolder", audioClipHolder);
}

void SoundManager::Start() {
    // Registered before the clips are loaded, because a missing clip asset returns early below and
    // the music switch has to work without effects.
    musicListener_ = EventBus::Listen(
        EventVariables::ChangeMusic, [this] { OnMusicChanged(); }, this);
    GameObject* clips = SpawnAsset(kClipsPrefabPath);
    if (!clips) return;
    clips->transform()->SetParent(transform(), false);
    audioClipHolder = clips->GetComponent<AudioClipsHolder>();
    if (!audioClipHolder)
        Debug::LogError("SoundManager: the asset '" + std::string(kClipsPrefabPath) +
                        "' has no AudioClipsHolder");
}

void SoundManager::OnDestroy() {
    // The listener's lambda captures `this`, so it must be withdrawn before the manager is gone.
    EventBus::StopListening(EventVariables::ChangeMusic, musicListener_);
}

void SoundManager::OnMusicChanged() {
    // The event carries the new switch state, but the resume path ends in PlayBGMusic, which asks
    // the profile again. The profile must therefore already read true when the event is sent, or
    // no music starts.
    if (EventBus::ReadBool(EventVariables::ChangeMusic))
        ResumeBGMusic();
    else
        StopBGMusic();
}

// --- Music ---

void SoundManager::PlayBGMusic(const std::string& name, bool loop, bool overrideMode) {
    if (!bgMusic) return;
    if (overrideMode) StopOrderedBgm();
    bool start;
    // A new name always loads its clip and counts as a start. The same name counts as one only if
    // the source has fallen silent, so asking again for the running track does not restart it.
    if (name != bgMusicName) {
        bgMusic->SetClip(AudioClip::Load(kMusicFolder + name));
        start = true;
    } else {
        start = !bgMusic->isPlaying();
    }
    // A track on its way out is still playing, so the test above would leave it alone; cancelling
    // the fade-out has to force a fresh start.
    if (fadeOuting) {
        fadeOuting = false;
        fadeInOutTime = 0.0f;
        start = true;
    }
    // Name and loop flag are stored before the switch is checked, so that ResumeBGMusic can start
    // this track once music is turned on.
    bgMusicName = name;
    bgMusic->SetLoop(loop);
    if (!start || !ServiceProfile::Current().Music()) return;
    bgMusic->Play();
    bgMusic->SetVolume(0.0f);
    fadeInning = true;
    fadeInOutTime = 0.0f;
}

void SoundManager::StopBGMusic() {
    if (fadeOuting || !bgMusic || !bgMusic->isPlaying()) return;
    fadeOuting = true;
    fadeInOutTime = 0.0f;
    // AdvanceFadeOut counts down from the steady volume and not from the current one, so the
    // source is put there first, even if a fade-in was under way.
    bgMusic->SetVolume(kSteadyMusicVolume);
}

void SoundManager::ResumeBGMusic() {
    if (bgMusicName.empty() || !bgMusic) return;
    // Passing true for the override ends a running ordered sequence; otherwise its next step would
    // replace the resumed track.
    PlayBGMusic(bgMusicName, bgMusic->loop(), true);
}

void SoundManager::Update() {
    if (!bgMusic) return;
    // The fade-out goes first and clears fadeInning. With both flags set, the shared fadeInOutTime
    // thus advances once per frame and the fade-out wins.
    AdvanceFadeOut();
    AdvanceFadeIn();
}

void SoundManager::AdvanceFadeOut() {
    if (!fadeOuting) return;
    fadeInning = false;
    fadeInOutTime += Time::deltaTime();
    if (fadeInOutTime < fadeInOutTimeMax) {
        // With a one-second fade, 0.2 s gives 0.5 - 0.2 = 0.3.
        bgMusic->SetVolume(kSteadyMusicVolume - fadeInOutTime / fadeInOutTimeMax);
        return;
    }
    fadeOuting = false;
    bgMusic->SetVolume(0.0f);
    // Only playback ends here; bgMusicName stays, which lets ResumeBGMusic find the track again.
    bgMusic->Stop();
}

void SoundManager::AdvanceFadeIn() {
    if (!fadeInning) return;
    fadeInOutTime += Time::deltaTime();
    if (fadeInOutTime < fadeInOutTimeMax) {
        // With a one-second fade, 0.5 s gives 0.5 * 0.5 / 1 = 0.25.
        bgMusic->SetVolume(kSteadyMusicVolume * fadeInOutTime / fadeInOutTimeMax);
        return;
    }
    fadeInning = false;
    bgMusic->SetVolume(kSteadyMusicVolume);
}

void SoundManager::PlayOrderedBgm(const std::vector<std::string>& names) {
    StopOrderedBgm();
    if (names.empty()) return;
    // The handle is kept so that StopOrderedBgm can end the sequence between two tracks.
    orderBgm = StartCoroutine(OrderedBgmRoutine(names));
}

// Takes the names by value, since the routine outlives the caller's vector. The list must not be
// empty, as names.back() is read at the end; PlayOrderedBgm sees to that.
Routine SoundManager::OrderedBgmRoutine(std::vector<std::string> names) {
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        // The override stays false: true would call StopOrderedBgm and make the routine stop
        // itself.
        PlayBGMusic(names[i], false, false);
        auto clip = bgMusic ? bgMusic->clip() : nullptr;
        // Waits for the clip's full length; without a clip the wait is zero and the next track
        // follows.
        co_await Seconds{clip ? clip->length() : 0.0f};
    }
    PlayBGMusic(names.back(), true, false);
}

void SoundManager::StopOrderedBgm() {
    StopCoroutine(orderBgm);
    orderBgm = Coroutine();
}

void SoundManager::SetBGVol(float volume) {
    // Holds only while no fade runs, because a running fade sets the volume again in Update.
    if (bgMusic) bgMusic->SetVolume(volume);
}

float SoundManager::GetBGVol() const {
    return bgMusic ? bgMusic->volume() : 0.0f;
}

// --- Effects ---

std::shared_ptr<const AudioClip> SoundManager::GetCatchedAudioClip(const std::string& name) const {
    return audioClipHolder ? audioClipHolder->TryGetAudioClip(name) : nullptr;
}

void SoundManager::PlaySound(const std::string& name, bool loop, float delay, float volumeScale) {
    if (auto clip = GetCatchedAudioClip(name)) PlaySound(std::move(clip), loop, delay, volumeScale);
}

void SoundManager::PlaySound(std::shared_ptr<const AudioClip> clip, bool loop, float delay,
                             float volumeScale) {
    if (!ServiceProfile::Current().Sound() || !clip || !sound) return;
    sound->SetLoop(loop);
    if (delay > 0.0f) {
        // The delayed call comes back through this method, so the sound switch and the repeat gate
        // are judged when the clip is due, not when it was requested.
        StartCoroutine(PlaySoundAfter(std::move(clip), delay, volumeScale));
        return;
    }
    if (!SetStartTime(clip->id())) return;
    if (loop) {
        sound->SetClip(std::move(clip));
        sound->Play();
    } else {
        sound->PlayOneShot(std::move(clip), volumeScale);
    }
}

// Real time, so that a paused game (time scale 0) still hears it.
Routine SoundManager::PlaySoundAfter(std::shared_ptr<const AudioClip> clip, float delay,
                                     float volumeScale) {
    co_await RealSeconds{delay};
    PlaySound(std::move(clip), false, 0.0f, volumeScale);
}

bool SoundManager::SetStartTime(int clipId) {
    float& startedAt = _startTimes.try_emplace(clipId, 0.0f).first->second;
    // A refused request leaves the recorded time alone. After a start at 2.00 s, one at 2.05 s is
    // refused and one at 2.11 s passes, so constant requests still sound at intervals.
    if (Time::time() - startedAt <= MIN_INTERVAL) return false;
    startedAt = Time::time();
    return true;
}

// Unlike PlaySound, this channel has no repeat gate and no delay.
void SoundManager::PlaySoundMedium(const std::string& name, bool loop, float volumeScale) {
    auto clip = GetCatchedAudioClip(name);
    if (!clip || !ServiceProfile::Current().Sound() || !sound_medium) return;
    sound_medium->SetLoop(loop);
    if (loop) {
        sound_medium->SetVolume(volumeScale);
        sound_medium->SetClip(std::move(clip));
        sound_medium->Play();
    } else {
        sound_medium->PlayOneShot(std::move(clip), volumeScale);
    }
}

void SoundManager::StopSoundMedium() {
    if (!sound_medium) return;
    sound_medium->SetLoop(false);
    // Drops the clip as well, whereas PauseSoundMedium leaves it in place for ResumeSoundMedium.
    sound_medium->SetClip(nullptr);
    sound_medium->Stop();
}

void SoundManager::PauseSoundMedium() {
    if (sound_medium) sound_medium->Pause();
}

void SoundManager::ResumeSoundMedium() {
    if (sound_medium) sound_medium->UnPause();
}
