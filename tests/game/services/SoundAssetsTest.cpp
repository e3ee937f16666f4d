// The shipped sound content: every effect the game asks for by name exists under Sounds/ as a
// clip of that name, and both music tracks exist under Musics/ at a loopable length.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "tests/game/services/EffectClipNames.h"

namespace {
constexpr int kFrequency = 22050;

struct Expected {
    std::string name;
    float shortest;
    float longest;
};

void ExpectClip(const std::string& folder, const Expected& expected) {
    auto clip = AudioClip::Load(folder + "/" + expected.name);
    ASSERT_NE(clip, nullptr) << expected.name;
    EXPECT_EQ(clip->name(), expected.name);
    EXPECT_EQ(clip->channels(), 1) << expected.name;
    EXPECT_EQ(clip->frequency(), kFrequency) << expected.name;
    EXPECT_GE(clip->length(), expected.shortest) << expected.name;
    EXPECT_LE(clip->length(), expected.longest) << expected.name;
}

TEST(SoundAssetsTest, EveryEffectTheGameRequestsExists) {
    for (const char* name : kEffectClipNames)
        ExpectClip("Sounds", {name, 0.05f, 2.5f});
    ExpectClip("Sounds", {"Footstep", 0.05f, 2.5f});  // the skeleton event handler's step
}

TEST(SoundAssetsTest, BothMusicTracksLastTwentyToFortySeconds) {
    for (const char* name : {"Music1", "Music2"})
        ExpectClip("Musics", {name, 20.0f, 40.0f});
}
}  // namespace
