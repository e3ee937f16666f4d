// An audio source on the silent backend: volume, one-shots, pause and stop, clips ending
// with the clock, loop changes, and the component's lifecycle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldJson.h"
#include "engine/base/Time.h"
#include "tests/engine/audio/AudioFixture.h"

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, VolumeIsClampedToTheUnitRange) {
    AudioSource* source = NewSource();
    source->SetClip(Tone("Music", 1.0f));
    struct Case {
        float set;
        float expected;
    } cases[] = {{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.7f, 1.0f}};
    // Each pass plays again, so started().back() is the voice this case's volume was handed to.
    // Both the source's own value and the one the backend received must be clamped: 1.7 gives 1.0
    // and -0.5 gives 0.0.
    for (const Case& c : cases) {
        source->SetVolume(c.set);
        source->Play();
        EXPECT_FLOAT_EQ(source->volume(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(silent().started().back().volume, c.expected) << c.set;
    }
}

TEST_F(AudioSourceTest, AssetSettingsLoadTheClipAndClampTheVolume) {
    WriteFile("Musics/Music1.wav", WavBytes(2.0f));
    AudioSource* source = NewSource();
    FieldErrors errors;
    // The visitor fills the source through its own Visit, as an asset would. The clip is named
    // without its extension, so "Musics/Music1" has to resolve to the file written above. The
    // volume of 3 is out of range but counts as no error; it is clamped to 1.
    FieldJson::ReadObject([source](FieldVisitor& v) { source->Visit(v); },
                          nlohmann::json{{"clip", "Musics/Music1"}, {"volume", 3}, {"loop", true}},
                          FieldReadMode::Asset, {}, "", errors);
    ASSERT_TRUE(errors.empty());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "Music1");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The loop flag was set by the asset before Play, so it has to be on the voice the backend
    // started.
    EXPECT_TRUE(silent().mainVoice(source->GetInstanceID())->loop());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutForgettingTheVolume) {
    AudioSource* source = NewSource();
    source->SetClip(Tone("Music", 1.0f));
    source->SetVolume(0.8f);
    source->Play();
    source->SetMute(true);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    // The two volumes differ on purpose while muted: the source keeps 0.8 and only the backend
    // hears 0. That kept value is what unmuting sends back.
    EXPECT_FLOAT_EQ(silent().volume(source->GetInstanceID()), 0.0f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(silent().volume(source->GetInstanceID()), 0.8f);
}

TEST_F(AudioSourceTest, OneShotMixesOverThePlayingClipAndEndsOnItsOwn) {
    AudioSource* source = NewSource();
    source->SetClip(Tone("Music", 1.0f));
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->Play();
    Frames(6);
    source->PlayOneShot(Tone("Click", 0.2f), 0.5f);

    const auto& started = silent().started();
    // The size is asserted, not just expected, because the lines below index both entries.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].clip, "Music");
    EXPECT_FALSE(started[0].oneShot);
    EXPECT_EQ(started[1].clip, "Click");
    EXPECT_TRUE(started[1].oneShot);
    EXPECT_EQ(started[1].source, source->GetInstanceID());
    // A one-shot's scale is multiplied by the source's volume: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(started[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(started[1].time, Time::time());
    // The one-shot gets a voice of its own. The music stays the main voice, so isPlaying() and
    // mainVoice() go on describing the clip set with SetClip.
    EXPECT_EQ(silent().mainVoice(source->GetInstanceID())->clip().name(), "Music");
    EXPECT_EQ(silent().oneShots(source->GetInstanceID()).size(), 1u);

    // A frame lasts 1/60 s, so 13 frames are about 0.217 s. Twelve would land right on the click's
    // end, where rounding could decide the result.
    Frames(13);  // past the click's 0.2 s
    EXPECT_TRUE(silent().oneShots(source->GetInstanceID()).empty());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUnPauseGoesOnStopEndsEverything) {
    AudioSource* source = NewSource();
    source->SetClip(Tone("Music", 1.0f));
    source->Play();
    source->PlayOneShot(Tone("Click", 1.0f));
    // 15 frames at 1/60 s put the position at 0.25 s. The 30 paused frames must add nothing, and
    // 15 more after UnPause reach 0.5 s.
    Frames(15);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frames(15);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    // Pause has to hold one-shots too: 15 + 30 + 15 frames make a full second, the click's whole
    // length, yet it must still be there.
    EXPECT_EQ(silent().oneShots(source->GetInstanceID()).size(), 1u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Unlike Pause, Stop gives up the position and drops the one-shots along with the main clip.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(silent().oneShots(source->GetInstanceID()).empty());
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAfterItsLengthLoopingOneWraps) {
    AudioSource* once = NewSource("once");
    once->SetClip(Tone("Jingle", 0.5f));
    once->Play();
    AudioSource* looping = NewSource("looping");
    looping->SetClip(Tone("Music", 0.5f));
    looping->SetLoop(true);
    looping->Play();
    // The 0.5 s clips last 30 frames. Checking at 29 and 31 leaves a frame on either side, so the
    // exact boundary never matters.
    Frames(29);
    EXPECT_TRUE(once->isPlaying());
    Frames(2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
    // A wrapped position carries the overshoot instead of restarting at zero: 31/60 - 0.5 is about
    // 0.017 s.
    EXPECT_NEAR(looping->time(), 31.0f / 60.0f - 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, PlaybackIgnoresTheGameTimeScale) {
    AudioSource* source = NewSource();
    source->SetClip(Tone("Jingle", 0.5f));
    source->Play();
    // At scale 0 the game clock stands still, so a clip timed by it would never end. 31 real
    // frames still run past the 30 that the clip lasts.
    Time::SetTimeScale(0.0f);
    Frames(31);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopSwitchedOffEndsWithThePassInProgress) {
    AudioSource* source = NewSource();
    source->SetClip(Tone("Music", 0.5f));
    source->SetLoop(true);
    source->Play();
    Frames(40);  // 0.67 s: 0.17 s into the second pass
    // By now 0.67 s have been played, more than the clip's 0.5 s. Ending must be judged by the
    // position in the current pass, or the clip would be cut off here.
    source->SetLoop(false);
    Frames(18);  // 0.47 s into it
    EXPECT_TRUE(source->isPlaying());
    // 40 + 18 + 3 = 61 frames, about 1.017 s, which is just past the end of the second pass at 1.0
    // s.
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaysOnEnableStopsOnDisableAndIsForgottenWhenDestroyed) {
    // Building the object detached lets the clip be set before the component is enabled. Attach
    // then enables it, and that alone starts the music without a call to Play.
    auto detached = GameObject::CreateDetached("music");
    auto* source = detached->AddComponent<AudioSource>();
    source->SetClip(Tone("Music", 1.0f));
    GameObject* go = GameObject::Attach(std::move(detached), nullptr);
    EXPECT_TRUE(source->isPlaying());

    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(Tone("Click", 0.1f));
    EXPECT_EQ(silent().started().size(), 1u);  // a disabled source plays nothing

    go->SetActive(true);
    // The id is read while the source still exists, because after the frame below the pointer must
    // not be used.
    int id = source->GetInstanceID();
    Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(silent().mainVoice(id), nullptr);
    // The two starts are the attach and the re-enabling. The calls made while disabled are not
    // stored up and played later.
    EXPECT_EQ(silent().started().size(), 2u);
}

TEST_F(AudioSourceTest, OneShotWithoutClipIsAnError) {
    AudioSource* source = NewSource("sfx");
    source->PlayOneShot(nullptr);
    ASSERT_EQ(Debug::errors().size(), 1u);
    // The message has to name the game object, which is how a missing clip is found in a scene.
    EXPECT_NE(Debug::errors()[0].find("'sfx'"), std::string::npos);
    EXPECT_TRUE(silent().started().empty());
}
