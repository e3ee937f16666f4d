// The sound manager built from its assets: the clip table, the repeat gate, switches,
// delayed effects under a stopped clock, music fades and switching, the medium channel and
// ordered music.
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/base/Time.h"
#include "engine/scene/Transform.h"
#include "game/services/EventVariables.h"
#include "tests/game/services/EffectClipNames.h"
#include "tests/game/services/ServicesFixture.h"

// Builds a real SoundManager under a plain object and drives it with Frames, sixty frames to a
// second of game time. The tests call its play, stop and resume methods, then read the result from
// the audio sources, the fade flags and the null backend's log of started sounds. SetUp creates
// the manager with music off, runs one frame so that its clip table exists, and then turns music
// on, so a test begins with no track started. Effects also need PastTheFirstInterval first,
// because the repeat gate refuses them while the clock is still near zero.
class SoundManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        GameObject* beside = GameObject::Create("Managers");
        SoundManager::InitInstance(beside->transform());
        sounds = SoundManager::instance;
        ASSERT_NE(sounds, nullptr);
        // The game manager that made it starts a track; with music off it only names it.
        UserConfig::Instance().SetMusic(false);
        Frames(1);  // the manager starts and creates its clip table
        UserConfig::Instance().SetMusic(true);
    }

    // Names of the sounds started on one of the manager's channels.
    std::vector<std::string> Started(const Ref<AudioSource>& channel) const {
        // The backend keeps one log for every source, so entries are picked by the channel's
        // instance ID. A restart adds another entry, which lets tests count starts as well as
        // names.
        std::vector<std::string> names;
        for (const auto& s : AudioSystem::nullBackend()->started())
            if (s.source == channel->GetInstanceID()) names.push_back(s.clip);
        return names;
    }
    // Runs frames until the game clock has passed the opening interval of the gate.
    void PastTheFirstInterval() { Frames(6); }

    SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, BuildsItsChannelsAndAClipForEveryEffectName) {
    EXPECT_EQ(sounds->transform()->parent()->gameObject()->name(), "Managers");
    ASSERT_TRUE(sounds->audioClipHolder);
    EXPECT_EQ(sounds->audioClipHolder->transform()->parent(), sounds->transform());
    for (const char* name : kEffectClipNames)
        EXPECT_NE(sounds->GetCatchedAudioClip(name), nullptr) << name;
    EXPECT_EQ(sounds->GetCatchedAudioClip("Nope"), nullptr);
    // A second InitInstance must keep the existing manager, even when it is given no parent.
    SoundManager::InitInstance(nullptr);
    EXPECT_EQ(SoundManager::instance.get(), sounds);
}

// Only SetUp's single frame has run, so the clock stands near 0.017 s, inside the 0.1 s interval,
// although no Coin has played before.
TEST_F(SoundManagerTest, EffectsInTheFirstTenthOfASecondAreRefused) {
    sounds->PlaySound("Coin", false, 0, 1);
    EXPECT_TRUE(Started(sounds->sound).empty());
}

// The gate works per effect name: Button passes in the same frame in which the second Coin is
// refused. Coin is refused again after 3 frames (0.05 s) and accepted after 12 (0.2 s).
TEST_F(SoundManagerTest, SameEffectTwiceWithinTheIntervalPlaysOnceOthersStillPlay) {
    PastTheFirstInterval();
    sounds->PlaySound("Coin", false, 0, 1);
    sounds->PlaySound("Coin", false, 0, 1);
    sounds->PlaySound("Button", false, 0, 1);
    Frames(3);  // 0.05 s later
    sounds->PlaySound("Coin", false, 0, 1);
    Frames(9);  // 0.2 s after the first
    sounds->PlaySound("Coin", false, 0, 1);
    EXPECT_EQ(Started(sounds->sound), (std::vector<std::string>{"Coin", "Button", "Coin"}));
}

TEST_F(SoundManagerTest, SoundSwitchOffStartsNoEffects) {
    PastTheFirstInterval();
    UserConfig::Instance().SetSound(false);
    sounds->PlaySound("Coin", false, 0, 1);
    sounds->PlaySoundMedium("Drawing1", true, 1);
    EXPECT_TRUE(Started(sounds->sound).empty());
    EXPECT_TRUE(Started(sounds->sound_medium).empty());
}

// With the time scale at zero the game clock stands still, so only a delay counted in real time
// can end. Half a second is 30 frames: nothing has started after 29, and Win has after 31.
TEST_F(SoundManagerTest, DelayedEffectWaitsRealTimeWhileTheGameIsPaused) {
    PastTheFirstInterval();
    Time::SetTimeScale(0.0f);
    sounds->PlaySound("Win", false, 0.5f, 1);
    Frames(29);
    EXPECT_TRUE(Started(sounds->sound).empty());
    Frames(2);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(Started(sounds->sound), std::vector<std::string>{"Win"});
}

// The fade takes one second to reach 0.5, so 30 frames give about 0.25 and 61 frames are past its
// end.
TEST_F(SoundManagerTest, MusicFadesInLinearlyToHalfVolume) {
    sounds->PlayBGMusic("Music1", true, true);
    EXPECT_TRUE(sounds->bgMusic->isPlaying());
    EXPECT_EQ(sounds->bgMusic->volume(), 0.0f);
    Frames(30);
    EXPECT_NEAR(sounds->bgMusic->volume(), 0.25f, 0.01f);
    Frames(31);
    EXPECT_FALSE(sounds->fadeInning);
    EXPECT_FLOAT_EQ(sounds->bgMusic->volume(), 0.5f);
}

TEST_F(SoundManagerTest, TheTrackAlreadyPlayingIsNeitherRestartedNorRefaded) {
    sounds->PlayBGMusic("Music1", true, true);
    // 90 frames are 1.5 s, enough for the one-second fade-in to finish, so a second fade would
    // show in the flag or the volume.
    Frames(90);
    sounds->PlayBGMusic("Music1", true, true);
    EXPECT_EQ(Started(sounds->bgMusic), std::vector<std::string>{"Music1"});
    EXPECT_FALSE(sounds->fadeInning);
    EXPECT_FLOAT_EQ(sounds->bgMusic->volume(), 0.5f);
    sounds->PlayBGMusic("Music2", true, true);
    EXPECT_EQ(Started(sounds->bgMusic), (std::vector<std::string>{"Music1", "Music2"}));
}

TEST_F(SoundManagerTest, StopWithoutMusicDoesNothing) {
    sounds->StopBGMusic();
    EXPECT_FALSE(sounds->fadeOuting);
}

// The volume drops from 0.5 to zero in half the time the fade lasts. At 33 frames (0.55 s) the
// source is silent but still playing, and at 63 frames (1.05 s) it has stopped.
TEST_F(SoundManagerTest, FadeOutIsSilentAfterHalfASecondAndStopsAfterOne) {
    sounds->PlayBGMusic("Music1", true, true);
    Frames(90);
    sounds->StopBGMusic();
    EXPECT_FLOAT_EQ(sounds->bgMusic->volume(), 0.5f);
    Frames(33);
    EXPECT_EQ(sounds->bgMusic->volume(), 0.0f);
    EXPECT_TRUE(sounds->bgMusic->isPlaying());
    Frames(30);
    EXPECT_FALSE(sounds->bgMusic->isPlaying());
    EXPECT_FALSE(sounds->fadeOuting);
}

TEST_F(SoundManagerTest, ResumeRestartsTheTrackWithAFadeInAfterOrDuringAFadeOut) {
    sounds->PlayBGMusic("Music1", true, true);
    Frames(90);
    // 70 frames let the fade-out end and stop the source, while 20 frames resume in the middle of
    // it. Both must start the track from its beginning, which gives three starts with the first
    // one.
    for (int fadeFrames : {70, 20}) {
        sounds->StopBGMusic();
        Frames(fadeFrames);
        sounds->ResumeBGMusic();
        EXPECT_FALSE(sounds->fadeOuting);
        EXPECT_TRUE(sounds->fadeInning);
        EXPECT_TRUE(sounds->bgMusic->isPlaying());
        EXPECT_LT(sounds->bgMusic->time(), 0.02f);
        Frames(90);
    }
    EXPECT_EQ(Started(sounds->bgMusic).size(), 3u);
}

TEST_F(SoundManagerTest, ChangeMusicEventSwitchesTheMusic) {
    UserConfig::Instance().SetMusic(false);
    sounds->PlayBGMusic("Music2", true, true);
    EXPECT_FALSE(sounds->bgMusic->isPlaying());
    // With music off the requested name is still remembered, and the ChangeMusic event below needs
    // it to know which track to start.
    EXPECT_EQ(sounds->bgMusicName, "Music2");

    UserConfig::Instance().SetMusic(true);
    EventBus::Emit(EventVariables::ChangeMusic, true);
    EXPECT_TRUE(sounds->bgMusic->isPlaying());
    EXPECT_TRUE(sounds->bgMusic->loop());
    Frames(90);
    EventBus::Emit(EventVariables::ChangeMusic, false);
    EXPECT_TRUE(sounds->fadeOuting);
}

// Both starts fall in one frame, and the opening interval has not passed either, yet both are
// logged. Pausing keeps the clip so that it can resume; stopping also clears the clip and the loop
// flag.
TEST_F(SoundManagerTest, MediumChannelLoopsUntilStoppedWithoutAGate) {
    sounds->PlaySoundMedium("Drawing1", true, 0.8f);
    sounds->PlaySoundMedium("Drawing1", true, 0.8f);
    EXPECT_EQ(Started(sounds->sound_medium).size(), 2u);
    EXPECT_TRUE(sounds->sound_medium->isPlaying());
    EXPECT_FLOAT_EQ(sounds->sound_medium->volume(), 0.8f);
    sounds->PauseSoundMedium();
    EXPECT_FALSE(sounds->sound_medium->isPlaying());
    sounds->ResumeSoundMedium();
    EXPECT_TRUE(sounds->sound_medium->isPlaying());
    sounds->StopSoundMedium();
    EXPECT_FALSE(sounds->sound_medium->isPlaying());
    EXPECT_FALSE(sounds->sound_medium->loop());
    EXPECT_EQ(sounds->sound_medium->clip(), nullptr);
}

TEST_F(SoundManagerTest, OrderedMusicPlaysEachTrackThenLoopsTheLast) {
    sounds->PlayOrderedBgm({"Music1", "Music2"});
    EXPECT_FALSE(sounds->bgMusic->loop());
    const float first = sounds->bgMusic->clip()->length();
    // The track's length in frames plus two, so a 60 s track runs for 3602 frames and the sequence
    // has moved on.
    Frames(static_cast<int>(first * 60) + 2);
    EXPECT_EQ(sounds->bgMusicName, "Music2");
    EXPECT_TRUE(sounds->bgMusic->loop());
}

// The new request names the track that is already playing first in the sequence. After its full
// length the name must still be Music1, since a live sequence would have moved on to Music2.
TEST_F(SoundManagerTest, MusicStartedWithOverrideEndsTheOrderedSequence) {
    sounds->PlayOrderedBgm({"Music1", "Music2"});
    sounds->PlayBGMusic("Music1", true, true);
    Frames(static_cast<int>(sounds->bgMusic->clip()->length() * 60) + 2);
    EXPECT_EQ(sounds->bgMusicName, "Music1");
}
