// MusicFile: how the sound generator ships a music loop — Ogg Vorbis at a quality that keeps
// these mono tracks clean at about a tenth of their PCM size, with the exact sample count in
// its last page and a fingerprint of the PCM it was encoded from in its comments — and the
// check that a shipped file is still the one the generator makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How close a decoded file is to the PCM it was made from.
struct Fidelity {
    double snrDb = 0;           // signal to coding noise
    int largestDifference = 0;  // in 16-bit steps
    double levelChangeDb = 0;   // RMS level, decoded against original
    double peakChangeDb = 0;
};

class MusicFile {
public:
    // The file for `pcm`. Throws when its decoded form would not hold exactly `pcm`'s samples
    // (the loop would gain a gap or lose its end).
    static std::string Encode(const std::string& name, const std::vector<int16_t>& pcm,
                              int frequency, Fidelity& fidelity);
    // What is wrong with `shipped` as the file for `pcm` (nothing: it is that file). When the
    // shipped file was written by another encoder than this build's, its bytes cannot be
    // compared; `note` then says so and everything else is still checked.
    static std::vector<std::string> Check(const std::string& name, const std::vector<int16_t>& pcm,
                                          int frequency, const std::string& shipped,
                                          std::string& note);

private:
    static Fidelity Compare(const std::vector<int16_t>& original,
                            const std::vector<int16_t>& decoded);
    static std::string FingerprintTag(const std::vector<int16_t>& pcm);
};
