// Encoding a music loop and checking a shipped one against the generator's PCM.
#include "tools/soundgen/MusicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/soundgen/OggVorbis.h"

namespace {
// Vorbis quality 0.6: about 55 kbit/s here, coding noise 30 dB under the music; lower
// settings start to smear the hats and the square lead.
constexpr float kQuality = 0.6f;
constexpr double kLeastSnrDb = 27;  // a shipped file noisier than this was made another way
// Check looks for the whole tag as one comment, so changing this key or the hex format makes every
// file already encoded fail until it is encoded again.
constexpr const char* kFingerprintKey = "PCM_FNV1A64=";

// FNV-1a: each byte is XORed in before the multiplication, which wraps modulo 2^64. The result
// feeds both the tag and the stream serial.
uint64_t Fnv1a64(const std::vector<int16_t>& pcm) {
    uint64_t hash = 14695981039346656037ull;
    for (int16_t sample : pcm) {
        // Going through uint16_t keeps the shift below free of sign bits: -2 becomes 0xfffe and is
        // hashed as 0xfe, then 0xff.
        const auto bits = static_cast<uint16_t>(sample);
        for (int byte : {bits & 0xff, bits >> 8})  // little-endian, as in a WAV file
            hash = (hash ^ static_cast<uint64_t>(byte)) * 1099511628211ull;
    }
    return hash;
}

// Takes a power ratio. The floor keeps log10 away from zero, so a ratio of 0 gives -120 dB instead
// of minus infinity.
double Decibels(double ratio) {
    return 10 * std::log10(std::max(ratio, 1e-12));
}
}  // namespace

std::string MusicFile::FingerprintTag(const std::vector<int16_t>& pcm) {
    // Sixteen zero-padded digits and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a64(pcm)));
    return kFingerprintKey + std::string(hex);
}

// Measures only the samples both buffers have; a difference in length does not show here, so
// Encode and Check test it themselves.
Fidelity MusicFile::Compare(const std::vector<int16_t>& original,
                            const std::vector<int16_t>& decoded) {
    double signal = 0, noise = 0, level = 0;
    int peak = 0, decodedPeak = 0;
    Fidelity fidelity;
    const size_t count = std::min(original.size(), decoded.size());
    for (size_t i = 0; i < count; ++i) {
        const double a = original[i], b = decoded[i];
        signal += a * a;
        level += b * b;
        noise += (b - a) * (b - a);
        peak = std::max(peak, std::abs(static_cast<int>(original[i])));
        decodedPeak = std::max(decodedPeak, std::abs(static_cast<int>(decoded[i])));
        fidelity.largestDifference =
            std::max(fidelity.largestDifference, static_cast<int>(std::abs(b - a)));
    }
    // Noise counts as at least 1, so identical buffers give a finite figure. A signal sum of
    // 1,000,000 over a noise sum of 1,000 is 30 dB.
    fidelity.snrDb = Decibels(signal / std::max(noise, 1.0));
    fidelity.levelChangeDb = Decibels(level / std::max(signal, 1.0));
    // Peaks are amplitudes, not powers, hence the doubling: a peak falling from 20000 to 10000
    // gives about -6 dB.
    fidelity.peakChangeDb = 2 * Decibels(static_cast<double>(decodedPeak) / std::max(peak, 1));
    return fidelity;
}

// Decodes its own output before returning it, and throws if that fails or the sample count
// changed; `fidelity` is written only once both tests pass.
std::string MusicFile::Encode(const std::string& name, const std::vector<int16_t>& pcm,
                              int frequency, Fidelity& fidelity) {
    const std::string tag = FingerprintTag(pcm);
    // Taken from the low 32 bits of the PCM's hash, so the same music gets the same serial on
    // every run. Check's byte comparison depends on this.
    const auto serial = static_cast<uint32_t>(Fnv1a64(pcm));
    std::string bytes = OggVorbis::Encode(pcm, frequency, kQuality, serial, {"TITLE=" + name, tag});
    std::string error;
    const auto decoded = OggVorbis::Decode(bytes, error);
    if (!decoded)
        throw std::runtime_error(name + ": the encoder wrote a file it cannot read: " + error);
    if (decoded->pcm.size() != pcm.size())
        throw std::runtime_error(name + " decodes to " + std::to_string(decoded->pcm.size()) +
                                 " samples instead of " + std::to_string(pcm.size()));
    fidelity = Compare(pcm, decoded->pcm);
    return bytes;
}

// An undecodable file yields that one problem, as nothing else can be measured; after that,
// problems are gathered so one run shows them all. `note` is set only when the encoders differ and
// is otherwise left as it came.
std::vector<std::string> MusicFile::Check(const std::string& name, const std::vector<int16_t>& pcm,
                                          int frequency, const std::string& shipped,
                                          std::string& note) {
    std::string error;
    const auto decoded = OggVorbis::Decode(shipped, error);
    if (!decoded) return {name + ": " + error};
    std::vector<std::string> problems;
    if (decoded->channels != 1 || decoded->frequency != frequency)
        problems.push_back(name + " has " + std::to_string(decoded->channels) + " channels at " +
                           std::to_string(decoded->frequency) + " Hz");
    if (decoded->pcm.size() != pcm.size())
        problems.push_back(name + " decodes to " + std::to_string(decoded->pcm.size()) +
                           " samples, the generator makes " + std::to_string(pcm.size()));
    const auto& comments = decoded->comments;
    if (std::find(comments.begin(), comments.end(), FingerprintTag(pcm)) == comments.end())
        problems.push_back(name + " was encoded from other PCM than the generator makes now");
    if (const double snr = Compare(pcm, decoded->pcm).snrDb; snr < kLeastSnrDb)
        problems.push_back(name + " decodes " + std::to_string(snr) +
                           " dB signal to noise from the generator's PCM");
    // Another encoder release may write other bytes for the same PCM, so a differing vendor is a
    // note rather than a problem, and the tests above decide alone.
    if (decoded->vendor != OggVorbis::EncoderVendor()) {
        note = name + ": encoded by \"" + decoded->vendor + "\", this build links \"" +
               OggVorbis::EncoderVendor() + "\"; bytes not compared";
        return problems;
    }
    Fidelity unused;
    // Encode's exceptions pass through to the caller here, unlike a failed decode of the shipped
    // file, which is returned as a problem.
    if (Encode(name, pcm, frequency, unused) != shipped)
        problems.push_back(name + " differs from what the same encoder makes of the same PCM");
    return problems;
}
