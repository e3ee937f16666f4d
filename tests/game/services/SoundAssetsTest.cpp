// The shipped sound content (made by tools/soundgen): every clip the MainSound holder names
// and both music tracks exist as mono 22050 Hz clips of sensible lengths, never peak above
// -1 dBFS, one-shots start and end in silence (no click), and loops join end to start as
// smoothly as any two neighbouring samples. Clips are checked as the game hears them: decoded
// by SDL_mixer (on SDL's dummy device, opened at the clips' own format so nothing is
// converted), the music from Ogg Vorbis.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileFormat.h"
#include "engine/base/AssetPaths.h"
#include "tests/game/services/EffectClipNames.h"

namespace {
// LoadMono holds each clip it loads to this rate.
constexpr int kFrequency = 22050;
// The generator masters to a -1.5 dBFS ceiling; the music's codec moves peaks by a few
// tenths of a dB (the generator reports it), which the half dB to this limit allows for.
constexpr int kMinusOneDbfs = 29204;       // 32767 * 10^(-1/20)
// Serves two ways: as the most a one-shot may have in its first and last sample, and as the level
// a clip's highest sample must exceed to count as audible.
constexpr int kSilence = 328;              // 1% of full scale
constexpr double kJoinToleranceSteps = 4;  // times the RMS of neighbour-to-neighbour steps

// An effect named here gets the loop length range, skips the silent-ends check and must join end
// to start instead. A looping effect left out would be judged as a one-shot.
const std::set<std::string> kLoops = {"Drawing1", "Drawing2",     "Walk1",       "Walk2",
                                      "Moving",   "MonsterWalk1", "MonsterWalk2"};
// Being a jingle changes only the permitted length; the silent-ends check still applies.
const std::set<std::string> kJingles = {"Win", "Lose"};
const std::vector<std::string> kMusic = {"Music1", "Music2"};

// Returns null when loading fails, which callers turn into a fatal assertion. A wrong format is
// only a non-fatal failure here, so the caller's other checks on the clip still run.
std::shared_ptr<const AudioClip> LoadMono(const std::string& path) {
    auto clip = AudioClip::Load(path);
    if (!clip) return nullptr;
    EXPECT_EQ(clip->channels(), 1) << path;
    EXPECT_EQ(clip->frequency(), kFrequency) << path;
    return clip;
}

// The effect names the holder asset lists ("Sounds/Button" → "Button").
std::vector<std::string> HolderClipNames() {
    // Reads the soundList of the holder's first component. The prefix is cut by its length without
    // being compared, so entries are expected to begin with it.
    const auto file = AssetPaths::FindFile("MainSound", {".json"});
    const nlohmann::json holder = nlohmann::json::parse(*AssetPaths::ReadFile(*file));
    std::vector<std::string> names;
    for (const auto& entry : holder["components"][0]["fields"]["soundList"])
        names.push_back(entry.get<std::string>().substr(std::strlen("Sounds/")));
    return names;
}

std::vector<std::string> AllEffects() {
    std::vector<std::string> names(kEffectClipNames.begin(), kEffectClipNames.end());
    names.push_back("Footstep");  // the skeleton event handler's step
    return names;
}

// The 16-bit samples SDL_mixer decodes a clip to, through the loader the game plays with.
class SoundAssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        opened_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                  Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 1, 1024) == 0;
    }
    static void TearDownTestSuite() {
        decoded_.clear();
        if (opened_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unsetenv("SDL_AUDIODRIVER");
    }
    void SetUp() override {
        ASSERT_TRUE(opened_) << "SDL's dummy audio device did not open: " << Mix_GetError();
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        ASSERT_EQ(frequency, kFrequency);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 1);
    }

    static const std::vector<int16_t>& SamplesOf(const std::string& path, const AudioClip& clip) {
        auto [it, added] = decoded_.try_emplace(path);
        if (!added) return it->second;
        SDL_RWops* file =
            SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
        EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        if (chunk) {
            it->second.resize(chunk->alen / 2);
            std::memcpy(it->second.data(), chunk->abuf, it->second.size() * 2);
            Mix_FreeChunk(chunk);
        }
        return it->second;
    }

private:
    static inline bool opened_ = false;
    static inline std::map<std::string, std::vector<int16_t>> decoded_;
};

// Root mean square of the differences between neighbouring samples: 0, 3, -1 has steps 3 and -4,
// giving sqrt(25 / 2), about 3.5. It divides by the number of steps, so it needs at least two
// samples.
double StepRms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        sum += std::pow(samples[i] - samples[i - 1], 2);
    return std::sqrt(sum / static_cast<double>(samples.size() - 1));
}

TEST_F(SoundAssetsTest, TheHolderListsExactlyTheEffectsTheGameRequests) {
    std::vector<std::string> listed = HolderClipNames();
    std::vector<std::string> expected = AllEffects();
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    for (const std::string& name : listed) {
        auto clip = LoadMono("Sounds/" + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
    }
}

TEST_F(SoundAssetsTest, EffectsAreShortLoopsAreLoopableAndMusicLastsOverAMinute) {
    struct Range {
        float shortest, longest;
    };
    for (const std::string& name : AllEffects()) {
        const Range range = kLoops.count(name)     ? Range{0.4f, 3.0f}
                            : kJingles.count(name) ? Range{0.5f, 2.0f}
                                                   : Range{0.05f, 1.0f};
        auto clip = LoadMono("Sounds/" + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GE(clip->length(), range.shortest) << name;
        EXPECT_LE(clip->length(), range.longest) << name;
    }
    for (const std::string& name : kMusic) {
        auto clip = LoadMono("Musics/" + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GE(clip->length(), 60.0f) << name;
        EXPECT_LE(clip->length(), 180.0f) << name;
    }
}

// Each track's last Ogg page states its sample count, so the decoder drops the codec's block
// padding: more samples would put silence into the loop, fewer would cut its end.
TEST_F(SoundAssetsTest, MusicShipsAsOggAndDecodesToExactlyItsStatedLength) {
    for (const std::string& name : kMusic) {
        const std::string path = "Musics/" + name;
        auto clip = LoadMono(path);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->bytes().substr(0, 4), "OggS") << name;
        std::string error;
        const auto info = AudioFileFormat::Inspect(clip->bytes(), error);
        ASSERT_TRUE(info) << name << ": " << error;
        EXPECT_EQ(SamplesOf(path, *clip).size(),
                  static_cast<size_t>(std::llround(info->length * kFrequency)))
            << name;
    }
}

TEST_F(SoundAssetsTest, NoClipPeaksAboveMinusOneDbfs) {
    std::vector<std::string> paths;
    for (const std::string& name : AllEffects())
        paths.push_back("Sounds/" + name);
    for (const std::string& name : kMusic)
        paths.push_back("Musics/" + name);
    for (const std::string& path : paths) {
        auto clip = LoadMono(path);
        ASSERT_NE(clip, nullptr) << path;
        const std::vector<int16_t> samples = SamplesOf(path, *clip);
        ASSERT_FALSE(samples.empty()) << path;
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_LE(std::max(-static_cast<int>(*low), static_cast<int>(*high)), kMinusOneDbfs)
            << path;
        EXPECT_GT(*high, kSilence) << path << " is silent";
    }
}

TEST_F(SoundAssetsTest, OneShotsStartAndEndInSilence) {
    for (const std::string& name : AllEffects()) {
        if (kLoops.count(name)) continue;
        const std::string path = "Sounds/" + name;
        auto clip = LoadMono(path);
        ASSERT_NE(clip, nullptr) << name;
        const std::vector<int16_t> samples = SamplesOf(path, *clip);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_LE(std::abs(samples.front()), kSilence) << name;
        EXPECT_LE(std::abs(samples.back()), kSilence) << name;
    }
}

TEST_F(SoundAssetsTest, LoopsJoinEndToStartWithoutAClick) {
    std::vector<std::string> paths;
    for (const std::string& name : kLoops)
        paths.push_back("Sounds/" + name);
    for (const std::string& name : kMusic)
        paths.push_back("Musics/" + name);
    for (const std::string& path : paths) {
        auto clip = LoadMono(path);
        ASSERT_NE(clip, nullptr) << path;
        const std::vector<int16_t> samples = SamplesOf(path, *clip);
        ASSERT_GT(samples.size(), 2u) << path;
        const double join = std::abs(samples.front() - samples.back());
        EXPECT_LE(join, kJoinToleranceSteps * StepRms(samples) + 1) << path;
    }
}
}  // namespace
