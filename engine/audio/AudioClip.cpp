// Loading, decoding and caching audio clips.
#include "engine/audio/AudioClip.h"

#include <map>

#include "engine/base/AssetPaths.h"
#include "engine/base/Debug.h"

namespace {
// Turns sound files, raw file bytes or generated samples into shared, read-only clips. Load looks
// in a cache keyed by path, then finds and reads the file; FromBytes and FromSamples bypass the
// cache. The three meet in Decode, which inspects the header before it builds a clip, so data that
// fails the check ends in a logged error and null.
int nextClipId = 1;
std::map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
    // A function-local static is built on first use, so a Load made while other static objects are
    // being set up still finds a ready map.
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    return cache;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::string resourcePath, std::string bytes,
                     AudioFileInfo info)
    : id_(nextClipId++),
      name_(std::move(name)),
      resourcePath_(std::move(resourcePath)),
      bytes_(std::move(bytes)),
      info_(info) {}

std::shared_ptr<const AudioClip> AudioClip::Decode(const std::string& name,
                                                   const std::string& resourcePath,
                                                   std::string bytes) {
    std::string error;
    auto info = AudioFileFormat::Inspect(bytes, error);
    if (!info) {
        Debug::LogError("AudioClip '" + (resourcePath.empty() ? name : resourcePath) +
                        "': " + error);
        return nullptr;
    }
    // The bytes move only now, after Inspect has read them. The constructor is private, which
    // rules out make_shared.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(name, resourcePath, std::move(bytes), *info));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto file = AssetPaths::FindFile(resourcePath, {".wav", ".ogg"});
    if (!file) {
        Debug::LogError("AudioClip '" + resourcePath + "': no " + resourcePath +
                        ".wav or .ogg under the assets");
        return nullptr;
    }
    auto bytes = AssetPaths::ReadFile(*file);
    if (!bytes) {
        Debug::LogError("AudioClip '" + resourcePath + "': cannot read " + *file);
        return nullptr;
    }
    // The name is what follows the last slash: "UI/Click" gives "Click". With no slash, npos + 1
    // wraps to 0 and the whole path is the name.
    auto clip =
        Decode(resourcePath.substr(resourcePath.rfind('/') + 1), resourcePath, std::move(*bytes));
    // Failures stay out of the cache, so a later Load tries the disk again and logs again.
    if (clip) cache[resourcePath] = clip;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(const std::string& name, std::string bytes) {
    return Decode(name, "", std::move(bytes));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(const std::string& name,
                                                        const std::vector<int16_t>& samples,
                                                        int channels, int frequency) {
    // The channel test comes first and keeps the remainder from dividing by zero. Five samples on
    // 2 channels leave 1 over and are refused; an empty list passes this check.
    if (channels < 1 || frequency < 1 || samples.size() % channels != 0) {
        Debug::LogError("AudioClip '" + name + "': " + std::to_string(samples.size()) +
                        " samples do not make " + std::to_string(channels) + "-channel audio at " +
                        std::to_string(frequency) + " Hz");
        return nullptr;
    }
    return Decode(name, "", AudioFileFormat::EncodeWav(samples, channels, frequency));
}

void AudioClip::ClearCache() {
    Cache().clear();
}
