// AudioFileFormat: what the engine needs to know about a sound file without decoding it
// (channels, sample rate, length), read from WAV and Ogg Vorbis headers, and a writer of
// 16-bit PCM WAV files for sounds made in code. Standard library only: the null backend and
// the tests need clip lengths without an audio device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AudioFileInfo {
    int channels = 0;
    int frequency = 0;  // samples per second
    double length = 0;  // seconds
};

class AudioFileFormat {
public:
    // The file's facts, or nullopt with `error` saying what is wrong with it.
    static std::optional<AudioFileInfo> Inspect(std::string_view bytes, std::string& error);
    // A WAV file of interleaved 16-bit samples.
    static std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int frequency);

private:
    static std::optional<AudioFileInfo> InspectWav(std::string_view bytes, std::string& error);
    static std::optional<AudioFileInfo> InspectOgg(std::string_view bytes, std::string& error);
};
