// A fresh silent audio world per test: scratch assets, an empty clip cache and the null
// backend, whose state the tests read. Clips are tiny: 1000 samples per second, mono.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileFormat.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/assets/AssetFixture.h"

class AudioTest : public AssetTest {
protected:
    static constexpr int kRate = 1000;

    void SetUp() override {
        AssetTest::SetUp();
        AudioSystem::Init(false);
    }

    static NullAudioBackend& silent() { return *AudioSystem::nullBackend(); }

    static std::vector<int16_t> Samples(float seconds) {
        return std::vector<int16_t>(static_cast<size_t>(std::lround(seconds * kRate)), 0);
    }
    static std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds) {
        return AudioClip::FromSamples(name, Samples(seconds), 1, kRate);
    }
    static std::string WavBytes(float seconds) {
        return AudioFileFormat::EncodeWav(Samples(seconds), 1, kRate);
    }
    // Writes assets/<file> (extension included).
    void WriteFile(const std::string& file, const std::string& bytes) {
        auto path = root / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static AudioSource* NewSource(const std::string& name = "source") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        return source;
    }
};
