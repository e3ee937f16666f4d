// AudioClip: a sound asset. Loaded once by resource path ("Sounds/Click" finds
// assets/Sounds/Click.wav or .ogg through AssetPaths) and cached; made from downloaded bytes
// or from samples generated in code. A clip keeps its encoded file: each backend decodes it
// in its own way (SDL_mixer into a chunk; the null backend needs only the length).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFileFormat.h"

class AudioClip {
public:
    // The clip at `resourcePath`, or null with an error naming the path.
    static std::shared_ptr<const AudioClip> Load(const std::string& resourcePath);
    // A clip from the contents of a WAV or Ogg file, or null with an error naming `name`.
    static std::shared_ptr<const AudioClip> FromBytes(const std::string& name, std::string bytes);
    // A clip of interleaved 16-bit samples, or null with an error naming `name`.
    static std::shared_ptr<const AudioClip> FromSamples(const std::string& name,
                                                        const std::vector<int16_t>& samples,
                                                        int channels, int frequency);
    // Forgets every loaded clip (tests, tools); clips still held stay valid.
    static void ClearCache();

    // Identity that stays unique for the whole run (the sound manager keys clips by it).
    int id() const { return id_; }
    // The asset's own name: the last part of its resource path.
    const std::string& name() const { return name_; }
    // Empty for clips that were not loaded from an asset.
    const std::string& resourcePath() const { return resourcePath_; }
    float length() const { return static_cast<float>(info_.length); }
    int channels() const { return info_.channels; }
    int frequency() const { return info_.frequency; }
    const std::string& bytes() const { return bytes_; }

private:
    AudioClip(std::string name, std::string resourcePath, std::string bytes, AudioFileInfo info);
    static std::shared_ptr<const AudioClip> Decode(const std::string& name,
                                                   const std::string& resourcePath,
                                                   std::string bytes);

    int id_;
    std::string name_;
    std::string resourcePath_;
    std::string bytes_;
    AudioFileInfo info_;
};
