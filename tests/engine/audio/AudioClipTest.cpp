// Loading clips by resource path, reading lengths from WAV and Ogg headers, and refusing
// broken files with an error instead of a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/engine/audio/AudioFixture.h"

namespace {
// Writes the lowest byte first: 1234 is 0x04D2, so four bytes come out as D2 04 00 00. Both WAV
// and Ogg store their numbers this way.
std::string LittleEndian(uint64_t value, int size) {
    std::string out;
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

std::string OggPage(int64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page += '\0';  // version
    page += '\0';  // header type
    page += LittleEndian(static_cast<uint64_t>(granule), 8);
    page += LittleEndian(1234, 4);  // stream serial
    page += LittleEndian(0, 8);     // sequence and checksum
    // The packet is one segment whose length fits a single byte, so it must stay under 255 bytes.
    // An empty packet gives a page with no segments that still carries its granule position.
    page += static_cast<char>(packet.empty() ? 0 : 1);
    if (!packet.empty()) page += static_cast<char>(packet.size());
    return page + packet;
}

std::string VorbisIdHeader(int channels, int rate) {
    // The explicit length of 7 covers the type byte and the six letters. The whole header is 30
    // bytes: 7 + 4 + 1 + 4 + 14.
    return std::string("\x01vorbis", 7) + LittleEndian(0, 4) + static_cast<char>(channels) +
           LittleEndian(rate, 4) + std::string(14, '\0');
}

// Overwrites bytes in place without changing the length, so the fields after them keep their
// offsets.
std::string Patched(std::string bytes, size_t at, const std::string& with) {
    return bytes.replace(at, with.size(), with);
}
}  // namespace

using AudioClipTest = AudioTest;

TEST_F(AudioClipTest, LoadsWavByResourcePathOnceAndNamesItAfterTheFile) {
    WriteFile("Sounds/Click.wav", WavBytes(0.25f));
    auto clip = AudioClip::Load("Sounds/Click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Click");
    EXPECT_EQ(clip->resourcePath(), "Sounds/Click");
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), kRate);
    // The same pointer is expected, so the second load must reuse the first clip.
    EXPECT_EQ(AudioClip::Load("Sounds/Click"), clip);
}

TEST_F(AudioClipTest, OggLengthComesFromTheLastPage) {
    WriteFile("Musics/Music1.ogg",
              OggPage(0, VorbisIdHeader(2, 44100)) + std::string(100, 'x') + OggPage(22050, ""));
    auto clip = AudioClip::Load("Musics/Music1");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
}

TEST_F(AudioClipTest, BrokenFilesAreReportedByName) {
    // The cases cut or patch this one valid file by offset: the WAVE tag is at 8, channels at 22,
    // sample rate at 24 and bits per sample at 34. The format chunk ends at 36, so a cut there
    // leaves it whole but removes the data chunk.
    const std::string wav = WavBytes(1.0f);
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"garbage", "not audio at all", "not a WAV or Ogg file"},
        {"empty", "", "not a WAV or Ogg file"},
        {"riff but not wave", Patched(wav, 8, "AVI "), "not a WAVE"},
        {"cut inside the format", wav.substr(0, 24), "format chunk is truncated"},
        {"no data", wav.substr(0, 36), "no data chunk"},
        {"no channels", Patched(wav, 22, std::string(2, '\0')), "0 channels"},
        {"12-bit samples", Patched(wav, 34, "\x0c"), "not supported"},
        {"no sample rate", Patched(wav, 24, std::string(4, '\0')), "sample rate 0"},
        {"cut ogg page", std::string("OggS\0\0", 6), "Ogg page is truncated"},
        {"ogg of another codec", OggPage(0, "OpusHead" + std::string(30, '\0')), "not Vorbis"},
        {"ogg with headers only", OggPage(0, VorbisIdHeader(1, 8000)), "no audio pages"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one below also shows that a broken file is
        // reported once and not several times.
        Debug::Clear();
        EXPECT_EQ(AudioClip::FromBytes("Broken", c.bytes), nullptr) << c.what;
        ASSERT_EQ(Debug::errors().size(), 1u) << c.what;
        EXPECT_THAT(Debug::errors()[0], ::testing::HasSubstr("AudioClip 'Broken'")) << c.what;
        EXPECT_THAT(Debug::errors()[0], ::testing::HasSubstr(c.error)) << c.what;
    }
}

TEST_F(AudioClipTest, MissingOrBrokenAssetIsAnErrorNamingThePath) {
    // The RIFF and WAVE tags are in place, so the failure comes from the chunks after them.
    WriteFile("Sounds/Bad.wav", "RIFF....WAVEjunk");
    EXPECT_EQ(AudioClip::Load("Sounds/Bad"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/Nowhere"), nullptr);
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
    ASSERT_EQ(Debug::errors().size(), 3u);
    EXPECT_THAT(Debug::errors()[0], ::testing::HasSubstr("'Sounds/Bad'"));
    EXPECT_THAT(Debug::errors()[1], ::testing::HasSubstr("'Sounds/Nowhere'"));
    EXPECT_THAT(Debug::errors()[2], ::testing::HasSubstr("'../outside'"));
}

TEST_F(AudioClipTest, SamplesMustFillWholeFrames) {
    // Three samples can't be shared evenly between two channels: they make one and a half frames.
    EXPECT_EQ(AudioClip::FromSamples("Odd", std::vector<int16_t>(3), 2, kRate), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("NoRate", std::vector<int16_t>(4), 1, 0), nullptr);
    EXPECT_EQ(Debug::errors().size(), 2u);
    // Twice kRate samples over two channels are kRate frames, which is one second and not two.
    auto stereo = AudioClip::FromSamples("Stereo", std::vector<int16_t>(2 * kRate), 2, kRate);
    ASSERT_NE(stereo, nullptr);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
}
