// The shipped sound content (made by tools/soundgen): every clip the MainSound holder names
// and both music tracks exist as mono 22050 Hz clips of sensible lengths, never peak above
// -1 dBFS, one-shots start and end in silence (no click), and loops join end to start as
// smoothly as any two neighbouring samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/AssetPaths.h"
#include "tests/game/services/EffectClipNames.h"

namespace {
constexpr int kFrequency = 22050;
constexpr int kMinusOneDbfs = 29204;       // 32767 * 10^(-1/20)
constexpr int kSilence = 328;              // 1% of full scale
constexpr double kJoinToleranceSteps = 4;  // times the RMS of neighbour-to-neighbour steps

const std::set<std::string> kLoops = {"Drawing1", "Drawing2",     "Walk1",       "Walk2",
                                      "Moving",   "MonsterWalk1", "MonsterWalk2"};
const std::set<std::string> kJingles = {"Win", "Lose"};
const std::vector<std::string> kMusic = {"Music1", "Music2"};

// The 16-bit samples of a WAV clip's data chunk.
std::vector<int16_t> SamplesOf(const AudioClip& clip) {
    const std::string& bytes = clip.bytes();
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "data") == 0) {
            std::vector<int16_t> samples(std::min<size_t>(size, bytes.size() - at - 8) / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

std::shared_ptr<const AudioClip> LoadMono(const std::string& path) {
    auto clip = AudioClip::Load(path);
    if (!clip) return nullptr;
    EXPECT_EQ(clip->channels(), 1) << path;
    EXPECT_EQ(clip->frequency(), kFrequency) << path;
    return clip;
}

// The effect names the holder asset lists ("Sounds/Button" → "Button").
std::vector<std::string> HolderClipNames() {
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

double StepRms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        sum += std::pow(samples[i] - samples[i - 1], 2);
    return std::sqrt(sum / static_cast<double>(samples.size() - 1));
}

TEST(SoundAssetsTest, TheHolderListsExactlyTheEffectsTheGameRequests) {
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

TEST(SoundAssetsTest, EffectsAreShortLoopsAreLoopableAndMusicLastsOverAMinute) {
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

TEST(SoundAssetsTest, NoClipPeaksAboveMinusOneDbfs) {
    std::vector<std::string> paths;
    for (const std::string& name : AllEffects())
        paths.push_back("Sounds/" + name);
    for (const std::string& name : kMusic)
        paths.push_back("Musics/" + name);
    for (const std::string& path : paths) {
        auto clip = LoadMono(path);
        ASSERT_NE(clip, nullptr) << path;
        const std::vector<int16_t> samples = SamplesOf(*clip);
        ASSERT_FALSE(samples.empty()) << path;
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_LE(std::max(-static_cast<int>(*low), static_cast<int>(*high)), kMinusOneDbfs)
            << path;
        EXPECT_GT(*high, kSilence) << path << " is silent";
    }
}

TEST(SoundAssetsTest, OneShotsStartAndEndInSilence) {
    for (const std::string& name : AllEffects()) {
        if (kLoops.count(name)) continue;
        auto clip = LoadMono("Sounds/" + name);
        ASSERT_NE(clip, nullptr) << name;
        const std::vector<int16_t> samples = SamplesOf(*clip);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_LE(std::abs(samples.front()), kSilence) << name;
        EXPECT_LE(std::abs(samples.back()), kSilence) << name;
    }
}

TEST(SoundAssetsTest, LoopsJoinEndToStartWithoutAClick) {
    std::vector<std::string> paths;
    for (const std::string& name : kLoops)
        paths.push_back("Sounds/" + name);
    for (const std::string& name : kMusic)
        paths.push_back("Musics/" + name);
    for (const std::string& path : paths) {
        auto clip = LoadMono(path);
        ASSERT_NE(clip, nullptr) << path;
        const std::vector<int16_t> samples = SamplesOf(*clip);
        ASSERT_GT(samples.size(), 2u) << path;
        const double join = std::abs(samples.front() - samples.back());
        EXPECT_LE(join, kJoinToleranceSteps * StepRms(samples) + 1) << path;
    }
}
}  // namespace
