// The SDL_mixer backend on SDL's dummy driver (no sound card needed), and the fall-back
// to silence when no device opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/audio/AudioFixture.h"

// Tests here start on the silent backend that the base SetUp opens, then call OpenDevice to
// initialise the audio system again with a real device requested. What nullBackend() returns
// afterwards tells whether a device opened or the system fell back.
class SdlAudioBackendTest : public AudioTest {
protected:
    void OpenDevice(const char* driver) {
        // The variable must be set before Init, since SDL looks at it when it opens the audio
        // device.
        setenv("SDL_AUDIODRIVER", driver, 1);
        AudioSystem::Init(true);
    }
    void TearDown() override {
        // Audio is shut down before the variable is cleared. Clearing it keeps the driver choice
        // from reaching later tests in the same process.
        AudioTest::TearDown();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(SdlAudioBackendTest, SourcePlaysPausesAndStopsOnTheMixer) {
    OpenDevice("dummy");
    if (AudioSystem::nullBackend()) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    EXPECT_STREQ(AudioSystem::backend().name(), "SDL_mixer");
    AudioSource* source = NewSource();
    source->SetClip(Tone("Music", 1.0f));
    source->SetLoop(true);
    source->Play();
    // SDL_mixer starts with 8 mixing channels, so 20 overlapping clicks plus the music need more
    // than the default.
    for (int i = 0; i < 20; ++i)
        source->PlayOneShot(Tone("Click", 0.5f), 0.5f);  // grows channels
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->SetLoop(false);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(SdlAudioBackendTest, NoDeviceMeansSilence) {
    OpenDevice("no-such-driver");
    // This has to be an assertion, as the last line of the test dereferences the pointer.
    ASSERT_NE(AudioSystem::nullBackend(), nullptr);
    ASSERT_FALSE(Debug::lines().empty());
    EXPECT_THAT(Debug::lines().back(), ::testing::HasSubstr("no audio device"));
    EXPECT_THAT(Debug::lines().back(), ::testing::HasSubstr("runs silent"));
    AudioSource* source = NewSource();
    source->SetClip(Tone("Music", 1.0f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Falling back leaves a working null backend, so sources play and are recorded as usual and
    // game code needs no special case.
    EXPECT_EQ(AudioSystem::nullBackend()->started().size(), 1u);
}
