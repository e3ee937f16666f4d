// SoundGen: makes every sound effect and music track the game plays, from code, so the shipped
// files can be rebuilt: mono 16-bit PCM at 22050 Hz, noise from a generator seeded by each
// clip's name. Writes effects as <assets>/Sounds/<Name>.wav (bit for bit the same on every
// run) and music as <assets>/Musics/<Name>.ogg (Ogg Vorbis: the tracks are long; see
// MusicFile), and prints each clip's length, peak and loudness, and for music how close the
// decoded file stays to the PCM. Clips are levelled by loudness (not by peak) so effects sit
// together at the volumes the sound manager plays them, and never peak above -1.5 dBFS.
// Loops (music, the medium channel, monster steps) wrap every tone that runs past their end
// onto their start, so the end joins the start with no seam.
// `soundgen --check-music <assets>` checks the shipped music against what it would make.
// build-and-run.sh compiles it together with the engine's WAV writer (AudioFileFormat).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioFileFormat.h"
#include "tools/soundgen/MusicFile.h"

namespace {
constexpr int kRate = 22050;
constexpr double kWhiteNoiseHz = kRate;    // a new noise value every sample
constexpr double kCeiling = 0.84;          // -1.5 dBFS: room under -1 dBFS after rounding
constexpr double kSoftestAttack = 0.002;   // seconds: anything faster clicks
constexpr double kSoftestRelease = 0.004;  // seconds
constexpr double kEndFadeSeconds = 0.005;  // keeps one-shots from ending on a click
constexpr double kLoudnessWindow = 0.05;   // seconds of the loudest stretch a clip is levelled by
constexpr double kRumbleHz = 100;          // below this, loudness is not counted (barely heard)

// xorshift32: tiny and the same on every platform, unlike the standard distributions.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 1) {}
    double Unit() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 4294967296.0;
    }
    double Range(double low, double high) { return low + (high - low) * Unit(); }

private:
    uint32_t state_;
};

uint32_t SeedOf(const std::string& name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

double ToDecibels(double level) {
    return 20 * std::log10(std::max(level, 1e-9));
}

double FromDecibels(double decibels) {
    return std::pow(10.0, decibels / 20);
}

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One voice: a waveform gliding between two pitches under an attack/decay/release envelope,
// optionally vibrato and filters.
struct Tone {
    Wave wave = Wave::Sine;
    double at = 0;        // start, seconds
    double length = 0.1;  // seconds, release included
    double fromHz = 440;  // for noise: how often a new value is drawn
    double toHz = 0;      // 0: no glide
    double volume = 0.5;
    double attack = kSoftestAttack;  // seconds
    double decay = 0;                // time constant of the exponential fall, seconds; 0: sustained
    double release = 0.02;           // seconds
    double duty = 0.5;               // square waves
    double vibratoHz = 0;
    double vibratoSemitones = 0;
    double lowpassHz = 0;   // 0: off; two poles, so bright edges are really tamed
    double highpassHz = 0;  // 0: off
};

// 0 → 0, 1 → 1 with flat ends: envelope edges without a corner the ear hears as a tick.
double SmoothStep(double x) {
    return x * x * (3 - 2 * x);
}

double Envelope(const Tone& tone, double t) {
    const double attack = std::max(tone.attack, kSoftestAttack);
    const double release = std::max(tone.release, kSoftestRelease);
    double level = t < attack ? SmoothStep(t / attack) : 1.0;
    if (tone.decay > 0 && t > attack) level *= std::exp(-(t - attack) / tone.decay);
    const double untilEnd = tone.length - t;
    if (untilEnd < release) level *= SmoothStep(std::max(0.0, untilEnd / release));
    return level;
}

double Frequency(const Tone& tone, double t) {
    double hz = tone.fromHz;
    if (tone.toHz > 0) hz *= std::pow(tone.toHz / tone.fromHz, t / tone.length);
    if (tone.vibratoHz > 0)
        hz *= std::pow(2.0, tone.vibratoSemitones / 12.0 *
                                std::sin(2 * std::numbers::pi * tone.vibratoHz * t));
    return hz;
}

// Smooths the jump of a square or saw edge over one sample, so high notes do not alias
// into harsh, unrelated tones at this low sample rate.
double EdgeCorrection(double phase, double step) {
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Oscillate(const Tone& tone, double phase, double step) {
    switch (tone.wave) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * phase);
        case Wave::Square: {
            const double fall = std::fmod(phase + 1.0 - tone.duty, 1.0);
            return (phase < tone.duty ? 1.0 : -1.0) + EdgeCorrection(phase, step) -
                   EdgeCorrection(fall, step);
        }
        case Wave::Triangle:
            return 4.0 * std::abs(phase - 0.5) - 1.0;
        case Wave::Saw:
            return 2.0 * phase - 1.0 - EdgeCorrection(phase, step);
        case Wave::Noise:
            break;  // drawn by Noise
    }
    return 0;
}

// Noise that draws a new value `fromHz` times a second and glides to it, so slow noise
// rumbles instead of buzzing; at the sample rate it is plain white noise. Starts at 0.
class Noise {
public:
    Noise(Random& random, bool white) : random_(random), white_(white) {}
    double Sample(double phase) {
        return white_ ? random_.Range(-1, 1) : from_ + (to_ - from_) * SmoothStep(phase);
    }
    void NextValue() {
        from_ = to_;
        to_ = random_.Range(-1, 1);
    }

private:
    Random& random_;
    bool white_;
    double from_ = 0;
    double to_ = 0;
};

double OnePoleCoefficient(double cutoffHz) {
    return 1.0 - std::exp(-2 * std::numbers::pi * cutoffHz / kRate);
}

// Filter state of one tone while it renders.
class ToneFilter {
public:
    explicit ToneFilter(const Tone& tone)
        : lowpass_(tone.lowpassHz > 0 ? OnePoleCoefficient(tone.lowpassHz) : 1.0),
          highpass_(tone.highpassHz > 0 ? OnePoleCoefficient(tone.highpassHz) : 0.0) {}
    double Apply(double x) {
        low1_ += lowpass_ * (x - low1_);
        low2_ += lowpass_ * (low1_ - low2_);
        drift_ += highpass_ * (low2_ - drift_);
        return low2_ - drift_;
    }

private:
    double lowpass_;
    double highpass_;
    double low1_ = 0;
    double low2_ = 0;
    double drift_ = 0;
};

// What a clip came out as, for the generator's report.
struct Mastered {
    std::vector<int16_t> pcm;
    double peakDb;
    double loudnessDb;
};

// The sound of one clip being built. One-shots grow to fit their tones; loops have a fixed
// length and wrap tones that run past the end onto the start, so they repeat seamlessly.
class Clip {
public:
    static Clip OneShot(const std::string& name) { return Clip(name, 0, false); }
    static Clip Loop(const std::string& name, double seconds) { return Clip(name, seconds, true); }

    Random& random() { return random_; }

    void Add(const Tone& tone) {
        ToneFilter filter(tone);
        Noise noise(random_, tone.fromHz >= kWhiteNoiseHz);
        const auto start = static_cast<size_t>(std::lround(tone.at * kRate));
        const auto count = static_cast<size_t>(std::lround(tone.length * kRate));
        double phase = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double step = Frequency(tone, t) / kRate;
            const double raw =
                tone.wave == Wave::Noise ? noise.Sample(phase) : Oscillate(tone, phase, step);
            Mix(start + i, filter.Apply(raw) * tone.volume * Envelope(tone, t));
            phase += step;
            if (phase >= 1.0) {
                phase -= std::floor(phase);
                noise.NextValue();
            }
        }
    }

    // Scaled so its loudest stretch reaches `loudnessDb`, unless that would peak above the
    // ceiling; one-shots end on a short fade.
    Mastered Master(double loudnessDb) const {
        const double peak = Peak();
        const double gain = std::min(FromDecibels(loudnessDb) / Loudness(), kCeiling / peak);
        const size_t fade = loops_ ? 0 : static_cast<size_t>(kEndFadeSeconds * kRate);
        std::vector<int16_t> pcm(samples_.size());
        for (size_t i = 0; i < samples_.size(); ++i) {
            const size_t left = samples_.size() - i;
            const double fadeGain = left < fade ? static_cast<double>(left) / fade : 1.0;
            pcm[i] = static_cast<int16_t>(std::lround(samples_[i] * gain * fadeGain * 32767.0));
        }
        return {std::move(pcm), ToDecibels(peak * gain), ToDecibels(Loudness() * gain)};
    }

private:
    Clip(const std::string& name, double seconds, bool loops)
        : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0),
          loops_(loops),
          random_(SeedOf(name)) {}

    void Mix(size_t index, double value) {
        if (loops_) {
            samples_[index % samples_.size()] += value;
            return;
        }
        if (index >= samples_.size()) samples_.resize(index + 1, 0.0);
        samples_[index] += value;
    }

    double Peak() const {
        double loudest = 1e-9;
        for (double s : samples_)
            loudest = std::max(loudest, std::abs(s));
        return loudest;
    }

    // RMS of the loudest window, rumble left out.
    double Loudness() const {
        const auto window = static_cast<size_t>(kLoudnessWindow * kRate);
        const double coefficient = OnePoleCoefficient(kRumbleHz);
        double drift = 0;
        double sum = 0;
        double loudest = 1e-9;
        std::vector<double> squares(samples_.size());
        for (size_t i = 0; i < samples_.size(); ++i) {
            drift += coefficient * (samples_[i] - drift);
            squares[i] = (samples_[i] - drift) * (samples_[i] - drift);
            sum += squares[i];
            if (i >= window) sum -= squares[i - window];
            loudest = std::max(loudest, std::sqrt(std::max(sum, 0.0) / window));
        }
        return loudest;
    }

    std::vector<double> samples_;
    bool loops_;
    Random random_;
};

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// ---- Effects -------------------------------------------------------------------------------

// A soft wooden tick: a falling sine blip with a breath of noise on top.
Clip Button() {
    Clip clip = Clip::OneShot("Button");
    clip.Add({.length = 0.08, .fromHz = 1250, .toHz = 760, .volume = 0.8, .decay = 0.022});
    clip.Add({.length = 0.05, .fromHz = 2500, .toHz = 1520, .volume = 0.15, .decay = 0.01});
    clip.Add({.wave = Wave::Noise,
              .length = 0.02,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.12,
              .decay = 0.005,
              .lowpassHz = 6000,
              .highpassHz = 2000});
    return clip;
}

// One note of the pickup: a square with a sine an octave up to round it; the last one rings.
void AddCoinNote(Clip& clip, double at, int midi, bool rings) {
    const double length = rings ? 0.42 : 0.08;
    const double release = rings ? 0.05 : 0.008;
    clip.Add({.wave = Wave::Square,
              .at = at,
              .length = length,
              .fromHz = NoteHz(midi),
              .volume = 0.3,
              .decay = rings ? 0.13 : 0,
              .release = release,
              .lowpassHz = 4200});
    clip.Add({.at = at,
              .length = length,
              .fromHz = NoteHz(midi + 12),
              .volume = 0.18,
              .decay = rings ? 0.09 : 0,
              .release = release});
}

// The classic two-note pickup: B5 then a ringing E6.
Clip Coin() {
    Clip clip = Clip::OneShot("Coin");
    AddCoinNote(clip, 0, 83, false);
    AddCoinNote(clip, 0.075, 88, true);
    return clip;
}

void AddThump(Clip& clip, double at, double fromHz, double volume) {
    clip.Add({.at = at,
              .length = 0.2,
              .fromHz = fromHz,
              .toHz = fromHz / 3,
              .volume = volume,
              .decay = 0.06,
              .release = 0.04});
}

void AddNoiseBurst(Clip& clip, double at, double length, double volume, double lowpassHz) {
    clip.Add({.wave = Wave::Noise,
              .at = at,
              .length = length,
              .fromHz = kWhiteNoiseHz,
              .volume = volume,
              .decay = length / 4,
              .lowpassHz = lowpassHz});
}

// A cartoon scuffle: three quick punches over a rustle.
Clip Combat() {
    Clip clip = Clip::OneShot("Combat");
    clip.Add({.wave = Wave::Noise,
              .length = 0.5,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.15,
              .attack = 0.05,
              .release = 0.2,
              .lowpassHz = 1400,
              .highpassHz = 300});
    for (double at : {0.0, 0.11, 0.23}) {
        AddNoiseBurst(clip, at, 0.12, 0.5, 2200);
        AddThump(clip, at, 210 - at * 200, 0.8);
    }
    return clip;
}

// The three trap hits: a bonk, a crunch and a zap.
struct HitStyle {
    int number;
    Wave body;
    double fromHz;
    double toHz;
    double length;
    double noiseHz;
    double vibratoHz;
};

constexpr HitStyle kHitStyles[] = {
    {3, Wave::Triangle, 600, 150, 0.25, kWhiteNoiseHz, 0},
    {4, Wave::Square, 220, 80, 0.3, 3000, 0},
    {5, Wave::Saw, 900, 200, 0.32, 8000, 30},
};

Clip Hit(const HitStyle& style) {
    Clip clip = Clip::OneShot("Hit " + std::to_string(style.number));
    clip.Add({.wave = style.body,
              .length = style.length,
              .fromHz = style.fromHz,
              .toHz = style.toHz,
              .volume = 0.5,
              .decay = style.length / 3,
              .release = 0.04,
              .vibratoHz = style.vibratoHz,
              .vibratoSemitones = 1,
              .lowpassHz = 4500});
    clip.Add({.wave = Wave::Noise,
              .length = 0.12,
              .fromHz = style.noiseHz,
              .volume = 0.45,
              .decay = 0.03,
              .lowpassHz = 4500});
    AddThump(clip, 0, 160, 0.6);
    return clip;
}

// A bell-like note: a sine with two quieter overtones, `length` seconds long.
void AddChime(Clip& clip, double at, double hz, double volume, double length) {
    for (int overtone = 1; overtone <= 3; ++overtone)
        clip.Add({.at = at,
                  .length = length,
                  .fromHz = hz * overtone,
                  .volume = volume / (overtone * overtone),
                  .decay = length / 4 / overtone,
                  .release = length / 4});
}

void AddSparkles(Clip& clip, int count, double from, double to, double volume) {
    for (int i = 0; i < count; ++i) {
        const double at = clip.random().Range(from, to);
        const double hz = clip.random().Range(2500, 5000);
        clip.Add({.at = at, .length = 0.08, .fromHz = hz, .volume = volume, .decay = 0.02});
    }
}

// The third star: a rising major arpeggio of bells with a shimmer after it.
Clip Star3() {
    Clip clip = Clip::OneShot("Star3");
    const int notes[] = {84, 88, 91};  // C6 E6 G6
    for (int i = 0; i < 3; ++i)
        AddChime(clip, 0.1 * i, NoteHz(notes[i]), 0.5, 0.75);
    AddSparkles(clip, 10, 0.3, 0.85, 0.1);
    return clip;
}

// A monster popping into view; its colour sets how deep it sounds.
struct Monster {
    const char* colour;
    double baseHz;
};

constexpr Monster kMonsters[] = {{"Orange", 330}, {"Green", 220}, {"Blue", 440}};

Clip AppearBoing(const Monster& monster) {
    Clip clip = Clip::OneShot(std::string(monster.colour) + " xuat hien1");
    clip.Add({.length = 0.35,
              .fromHz = monster.baseHz,
              .toHz = monster.baseHz * 3,
              .volume = 0.6,
              .attack = 0.006,
              .release = 0.1,
              .vibratoHz = 18,
              .vibratoSemitones = 1.5});
    AddNoiseBurst(clip, 0, 0.06, 0.3, 3500);
    AddChime(clip, 0.3, monster.baseHz * 4, 0.3, 0.32);
    return clip;
}

Clip AppearWobble(const Monster& monster) {
    Clip clip = Clip::OneShot(std::string(monster.colour) + " xuat hien2");
    clip.Add({.wave = Wave::Noise,
              .length = 0.25,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.25,
              .attack = 0.15,
              .release = 0.08,
              .lowpassHz = 3000,
              .highpassHz = 600});
    clip.Add({.wave = Wave::Square,
              .at = 0.15,
              .length = 0.4,
              .fromHz = monster.baseHz * 0.8,
              .toHz = monster.baseHz * 2,
              .volume = 0.3,
              .attack = 0.01,
              .release = 0.1,
              .duty = 0.25,
              .vibratoHz = 12,
              .vibratoSemitones = 1.5,
              .lowpassHz = 3500});
    clip.Add({.wave = Wave::Triangle,
              .at = 0.15,
              .length = 0.4,
              .fromHz = monster.baseHz * 0.4,
              .toHz = monster.baseHz,
              .volume = 0.4,
              .attack = 0.01,
              .release = 0.1});
    return clip;
}

// A lever clack followed by a wooden ring.
Clip RopeInteract() {
    Clip clip = Clip::OneShot("RopeInteract");
    clip.Add({.wave = Wave::Noise,
              .length = 0.08,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.4,
              .attack = 0.03,
              .release = 0.03,
              .lowpassHz = 7000,
              .highpassHz = 2000});
    clip.Add({.wave = Wave::Triangle,
              .at = 0.05,
              .length = 0.35,
              .fromHz = 540,
              .toHz = 500,
              .volume = 0.6,
              .decay = 0.12,
              .release = 0.06});
    clip.Add({.wave = Wave::Saw,
              .at = 0.05,
              .length = 0.2,
              .fromHz = 1080,
              .toHz = 1000,
              .volume = 0.12,
              .decay = 0.05,
              .lowpassHz = 4000});
    return clip;
}

// A bonk and a falling slide whistle.
Clip GettingHitSlide() {
    Clip clip = Clip::OneShot("Getting Hit Funny1");
    clip.Add({.wave = Wave::Triangle,
              .length = 0.12,
              .fromHz = 800,
              .toHz = 200,
              .volume = 0.6,
              .decay = 0.05});
    clip.Add({.at = 0.1,
              .length = 0.55,
              .fromHz = 1200,
              .toHz = 300,
              .volume = 0.45,
              .attack = 0.01,
              .release = 0.1,
              .vibratoHz = 7,
              .vibratoSemitones = 0.6});
    return clip;
}

// A twang and a rising spring.
Clip GettingHitBoing() {
    Clip clip = Clip::OneShot("Getting Hit Funny2");
    clip.Add({.wave = Wave::Square,
              .length = 0.1,
              .fromHz = 900,
              .toHz = 600,
              .volume = 0.25,
              .release = 0.03,
              .duty = 0.25,
              .lowpassHz = 3500});
    clip.Add({.at = 0.08,
              .length = 0.45,
              .fromHz = 180,
              .toHz = 520,
              .volume = 0.6,
              .attack = 0.008,
              .release = 0.12,
              .vibratoHz = 14,
              .vibratoSemitones = 2});
    return clip;
}

// A party popper: a soft pop, then paper glitter.
Clip Confetti() {
    Clip clip = Clip::OneShot("Confetti");
    AddNoiseBurst(clip, 0, 0.14, 0.8, 4500);
    AddThump(clip, 0, 140, 0.7);
    AddSparkles(clip, 14, 0.08, 0.9, 0.2);
    return clip;
}

// A quick upward sparkle of bells: "here's an idea".
Clip Hint() {
    Clip clip = Clip::OneShot("Hint");
    const int notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int i = 0; i < 4; ++i)
        AddChime(clip, 0.06 * i, NoteHz(notes[i]), 0.4, 0.78);
    clip.Add({.wave = Wave::Noise,
              .length = 0.6,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.06,
              .attack = 0.2,
              .release = 0.3,
              .highpassHz = 4000});
    return clip;
}

// A fanfare: C E G up to a held C with its chord under it, and a sparkle.
Clip Win() {
    Clip clip = Clip::OneShot("Win");
    const int rising[] = {72, 76, 79};  // C5 E5 G5
    for (int i = 0; i < 3; ++i)
        clip.Add({.wave = Wave::Square,
                  .at = 0.12 * i,
                  .length = 0.12,
                  .fromHz = NoteHz(rising[i]),
                  .volume = 0.3,
                  .attack = 0.004,
                  .release = 0.02,
                  .duty = 0.25,
                  .lowpassHz = 5000});
    const double held = 0.36;
    clip.Add({.wave = Wave::Square,
              .at = held,
              .length = 0.9,
              .fromHz = NoteHz(84),
              .volume = 0.3,
              .attack = 0.004,
              .release = 0.3,
              .duty = 0.25,
              .vibratoHz = 6,
              .vibratoSemitones = 0.2,
              .lowpassHz = 5000});
    for (int note : {48, 76, 79})
        clip.Add({.wave = Wave::Triangle,
                  .at = held,
                  .length = 0.9,
                  .fromHz = NoteHz(note),
                  .volume = note == 48 ? 0.5 : 0.25,
                  .attack = 0.004,
                  .release = 0.3});
    clip.Add({.wave = Wave::Noise,
              .at = held,
              .length = 0.9,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.12,
              .decay = 0.3,
              .release = 0.2,
              .highpassHz = 5000});
    AddSparkles(clip, 8, held, 1.15, 0.08);
    return clip;
}

// A sad trombone: three falling steps and a wobbling last note.
Clip Lose() {
    Clip clip = Clip::OneShot("Lose");
    const int falling[] = {67, 66, 65};  // G4 F#4 F4
    for (int i = 0; i < 3; ++i)
        clip.Add({.wave = Wave::Saw,
                  .at = 0.32 * i,
                  .length = 0.29,
                  .fromHz = NoteHz(falling[i]),
                  .volume = 0.5,
                  .attack = 0.03,
                  .release = 0.08,
                  .vibratoHz = 5,
                  .vibratoSemitones = 0.15,
                  .lowpassHz = 1400});
    clip.Add({.wave = Wave::Saw,
              .at = 0.96,
              .length = 0.9,
              .fromHz = NoteHz(64),
              .toHz = NoteHz(62),
              .volume = 0.5,
              .attack = 0.03,
              .release = 0.3,
              .vibratoHz = 6,
              .vibratoSemitones = 0.4,
              .lowpassHz = 1400});
    return clip;
}

// A refused move: two short, low square buzzes a semitone apart, the second lower.
Clip Wrong() {
    Clip clip = Clip::OneShot("Wrong");
    const int notes[] = {47, 46};  // B2 A#2
    for (int i = 0; i < 2; ++i)
        clip.Add({.wave = Wave::Square,
                  .at = 0.11 * i,
                  .length = 0.09,
                  .fromHz = NoteHz(notes[i]),
                  .toHz = NoteHz(notes[i] - 1),
                  .volume = 0.45,
                  .attack = 0.004,
                  .release = 0.02,
                  .lowpassHz = 1800});
    return clip;
}

// Pen strokes on paper: short bursts of band-limited noise one after another.
struct ScribbleStyle {
    const char* name;
    double loopSeconds;
    double noiseHz;
    double lowpassHz;
    double highpassHz;
    double shortestStroke;
    double longestStroke;
};

constexpr ScribbleStyle kScribbles[] = {
    {"Drawing1", 2.4, 7000, 5000, 1500, 0.08, 0.18},
    {"Drawing2", 2.0, 11025, 6500, 2200, 0.05, 0.12},
};

Clip Drawing(const ScribbleStyle& style) {
    Clip clip = Clip::Loop(style.name, style.loopSeconds);
    for (double at = 0; at < style.loopSeconds;) {
        const double length = clip.random().Range(style.shortestStroke, style.longestStroke);
        clip.Add({.wave = Wave::Noise,
                  .at = at,
                  .length = length,
                  .fromHz = style.noiseHz,
                  .volume = clip.random().Range(0.3, 0.5),
                  .attack = 0.02,
                  .release = 0.04,
                  .lowpassHz = style.lowpassHz,
                  .highpassHz = style.highpassHz});
        at += length * clip.random().Range(0.8, 1.1);
    }
    return clip;
}

// Footfalls: a low thump under a short scuff, twice per loop (left, right).
struct StepStyle {
    const char* name;
    double loopSeconds;  // 0: a single step
    double thumpHz;
    double thumpVolume;
    double scuffLowpassHz;
    double scuffVolume;
};

constexpr StepStyle kSteps[] = {
    {"Walk1", 0.6, 170, 0.5, 1500, 0.35},     {"Walk2", 0.5, 200, 0.4, 3000, 0.3},
    {"MonsterWalk1", 0.9, 90, 0.9, 600, 0.4}, {"MonsterWalk2", 0.75, 110, 0.8, 900, 0.5},
    {"Footstep", 0, 160, 0.5, 2000, 0.35},
};

void AddStep(Clip& clip, const StepStyle& style, double at) {
    AddThump(clip, at, style.thumpHz, style.thumpVolume);
    clip.Add({.wave = Wave::Noise,
              .at = at,
              .length = 0.08,
              .fromHz = kWhiteNoiseHz,
              .volume = style.scuffVolume,
              .decay = 0.025,
              .lowpassHz = style.scuffLowpassHz});
}

Clip Steps(const StepStyle& style) {
    if (style.loopSeconds == 0) {
        Clip clip = Clip::OneShot(style.name);
        AddStep(clip, style, 0);
        return clip;
    }
    Clip clip = Clip::Loop(style.name, style.loopSeconds);
    AddStep(clip, style, 0);
    AddStep(clip, style, style.loopSeconds / 2);
    return clip;
}

// Sliding down the rope: overlapping swells of soft hiss over a gliding rumble, so the
// level never dips.
Clip Moving() {
    constexpr double kLoop = 2.4;
    constexpr double kSwell = 0.6;
    Clip clip = Clip::Loop("Moving", kLoop);
    for (double at = 0; at < kLoop; at += kSwell / 2) {
        clip.Add({.wave = Wave::Noise,
                  .at = at,
                  .length = kSwell,
                  .fromHz = kWhiteNoiseHz,
                  .volume = clip.random().Range(0.32, 0.42),
                  .attack = kSwell / 2,
                  .release = kSwell / 2,
                  .lowpassHz = 2200,
                  .highpassHz = 350});
        clip.Add({.wave = Wave::Noise,
                  .at = at,
                  .length = kSwell,
                  .fromHz = 160,
                  .volume = 0.25,
                  .attack = kSwell / 2,
                  .release = kSwell / 2,
                  .lowpassHz = 400});
    }
    return clip;
}

// ---- Music ---------------------------------------------------------------------------------

constexpr int kStepsPerBar = 16;   // drum and bass patterns are written in sixteenths
constexpr int kEighthsPerBar = 8;  // melodies are written in eighths

struct Note {
    int midi;  // -1: rest
    int eighths;
};

// "C5", "F#4", "Bb3" → MIDI number; -1 for "-" (a rest).
int ParsePitch(const std::string& name) {
    if (name == "-") return -1;
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::runtime_error("bad note name '" + name + "'");
    int midi = kSemitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') ++midi, ++at;
    if (name[at] == 'b') --midi, ++at;
    return midi + 12 * (std::stoi(name.substr(at)) + 1);
}

// A melody is bars separated by '|', each bar notes "Pitch:eighths" that fill it exactly.
std::vector<Note> ParseMelody(const std::string& melody, const std::string& where) {
    std::vector<Note> notes;
    std::stringstream bars(melody);
    std::string bar;
    for (int index = 1; std::getline(bars, bar, '|'); ++index) {
        std::stringstream tokens(bar);
        std::string token;
        int filled = 0;
        while (tokens >> token) {
            const size_t colon = token.find(':');
            Note note{ParsePitch(token.substr(0, colon)), std::stoi(token.substr(colon + 1))};
            filled += note.eighths;
            notes.push_back(note);
        }
        if (filled != kEighthsPerBar)
            throw std::runtime_error(where + " bar " + std::to_string(index) + " has " +
                                     std::to_string(filled) + " eighths");
    }
    return notes;
}

int BarsOf(const std::vector<Note>& notes) {
    int eighths = 0;
    for (const Note& note : notes)
        eighths += note.eighths;
    return eighths / kEighthsPerBar;
}

// Chord tones as MIDI numbers in octave 3: "Am" → A3 C4 E4.
std::vector<int> ParseChord(const std::string& name) {
    const bool minor = name.size() > 1 && name.back() == 'm';
    const int root = ParsePitch(name.substr(0, minor ? name.size() - 1 : name.size()) + "3");
    return {root, root + (minor ? 3 : 4), root + 7};
}

// How the band plays under a section; every pattern is per sixteenth, repeated each bar.
struct Groove {
    std::string bass;      // 'R' root, 'O' root an octave up, 'F' fifth, '.' none
    std::string arpeggio;  // chord tone '1'..'3', '.' none
    std::string kick;      // 'x' hit
    std::string snare;     // 'x' hit, 'g' ghost note
    std::string hat;       // 'x' closed, 'o' open
    std::string fill;      // the snare of a section's last bar, leading into the next
    double padVolume;      // sustained chords; 0: none
};

struct Section {
    std::vector<std::string> chords;  // one per bar
    std::string melody;
    int groove;  // index into the song's grooves
};

struct Song {
    std::string name;
    double bpm;
    Tone lead;              // pitch and timing are filled per note
    double echoSixteenths;  // the lead's echo delay
    Wave bassWave;
    std::vector<Groove> grooves;
    std::vector<Section> sections;  // in playing order; the last leads back into the first
};

double SixteenthSeconds(const Song& song) {
    return 60.0 / song.bpm / 4.0;
}

// One section as it is being played: where it starts and its parsed content.
struct Passage {
    const Song& song;
    const Groove& groove;
    std::vector<std::vector<int>> chords;
    std::vector<Note> notes;
    double start;
};

// The lead, with two quieter echoes trailing each note; off-beat notes a little softer.
void AddMelody(Clip& clip, const Passage& passage) {
    const Song& song = passage.song;
    const double eighth = SixteenthSeconds(song) * 2;
    const double echo = SixteenthSeconds(song) * song.echoSixteenths;
    int position = 0;
    for (const Note& note : passage.notes) {
        if (note.midi >= 0) {
            Tone tone = song.lead;
            tone.at = passage.start + position * eighth;
            tone.length = note.eighths * eighth * 0.92;
            tone.fromHz = NoteHz(note.midi);
            tone.volume *= (position % 2 == 0 ? 1.0 : 0.82) * clip.random().Range(0.94, 1.0);
            clip.Add(tone);
            for (double repeat : {1.0, 2.0}) {
                Tone trail = tone;
                trail.at += echo * repeat;
                trail.volume *= repeat == 1.0 ? 0.28 : 0.1;
                trail.lowpassHz = 2500;
                clip.Add(trail);
            }
        }
        position += note.eighths;
    }
}

int BassNote(char symbol, const std::vector<int>& chord) {
    const int root = chord[0] - 12;
    switch (symbol) {
        case 'R':
            return root;
        case 'O':
            return root + 12;
        case 'F':
            return root + 7;
        default:
            return -1;
    }
}

using Player = std::function<void(double at, char symbol, const std::vector<int>& chord)>;

// Runs `play` for every symbol of `pattern` in every bar of the passage; `lastBar`, when
// given, replaces the pattern in the passage's last bar.
void AddPattern(const Passage& passage, const std::string& pattern, const Player& play,
                const std::string& lastBar = "") {
    if (pattern.empty()) return;
    const double sixteenth = SixteenthSeconds(passage.song);
    const auto bars = static_cast<int>(passage.chords.size());
    for (int bar = 0; bar < bars; ++bar) {
        const std::string& steps = bar == bars - 1 && !lastBar.empty() ? lastBar : pattern;
        for (int step = 0; step < kStepsPerBar; ++step) {
            const char symbol = steps[step % steps.size()];
            if (symbol != '.')
                play(passage.start + (bar * kStepsPerBar + step) * sixteenth, symbol,
                     passage.chords[bar]);
        }
    }
}

void AddKick(Clip& clip, double at) {
    AddThump(clip, at, 150, 0.6);
}

void AddSnare(Clip& clip, double at, double volume) {
    clip.Add({.wave = Wave::Noise,
              .at = at,
              .length = 0.14,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.4 * volume,
              .decay = 0.05,
              .release = 0.04,
              .lowpassHz = 8000,
              .highpassHz = 1500});
    clip.Add({.wave = Wave::Triangle,
              .at = at,
              .length = 0.08,
              .fromHz = 190,
              .toHz = 160,
              .volume = 0.35 * volume,
              .decay = 0.03});
}

void AddHat(Clip& clip, double at, bool open) {
    clip.Add({.wave = Wave::Noise,
              .at = at,
              .length = open ? 0.16 : 0.04,
              .fromHz = kWhiteNoiseHz,
              .volume = open ? 0.1 : 0.13,
              .decay = open ? 0.06 : 0.012,
              .release = open ? 0.05 : 0.01,
              .highpassHz = 6000});
}

// Soft held chords, one per bar, overlapping the next bar a little so changes are smooth.
void AddPad(Clip& clip, const Passage& passage) {
    const double bar = SixteenthSeconds(passage.song) * kStepsPerBar;
    for (size_t index = 0; index < passage.chords.size(); ++index)
        for (int midi : passage.chords[index])
            clip.Add({.wave = Wave::Triangle,
                      .at = passage.start + index * bar,
                      .length = bar * 1.15,
                      .fromHz = NoteHz(midi + 12),
                      .volume = passage.groove.padVolume,
                      .attack = bar * 0.25,
                      .release = bar * 0.3,
                      .vibratoHz = 4.5,
                      .vibratoSemitones = 0.05,
                      .lowpassHz = 1800});
}

void AddBand(Clip& clip, const Passage& passage) {
    const Groove& groove = passage.groove;
    const double sixteenth = SixteenthSeconds(passage.song);
    AddPattern(passage, groove.bass, [&](double at, char symbol, const auto& chord) {
        clip.Add({.wave = passage.song.bassWave,
                  .at = at,
                  .length = sixteenth * 1.8,
                  .fromHz = NoteHz(BassNote(symbol, chord)),
                  .volume = 0.45,
                  .attack = 0.004,
                  .release = 0.03,
                  .lowpassHz = 1600});
    });
    AddPattern(passage, groove.arpeggio, [&](double at, char symbol, const auto& chord) {
        clip.Add({.wave = Wave::Square,
                  .at = at,
                  .length = sixteenth * 0.9,
                  .fromHz = NoteHz(chord[symbol - '1'] + 12),
                  .volume = 0.07,
                  .attack = 0.003,
                  .release = 0.02,
                  .duty = 0.125,
                  .lowpassHz = 4000});
    });
    if (groove.padVolume > 0) AddPad(clip, passage);
    AddPattern(passage, groove.kick, [&](double at, char, const auto&) { AddKick(clip, at); });
    AddPattern(
        passage, groove.snare,
        [&](double at, char symbol, const auto&) { AddSnare(clip, at, symbol == 'g' ? 0.3 : 1); },
        groove.fill);
    AddPattern(passage, groove.hat,
               [&](double at, char symbol, const auto&) { AddHat(clip, at, symbol == 'o'); });
}

Passage Arrange(const Song& song, const Section& section, int index, double start) {
    const std::string where = song.name + " section " + std::to_string(index + 1);
    if (section.groove < 0 || section.groove >= static_cast<int>(song.grooves.size()))
        throw std::runtime_error(where + " has no groove " + std::to_string(section.groove));
    Passage passage{
        song, song.grooves[section.groove], {}, ParseMelody(section.melody, where), start};
    if (static_cast<int>(section.chords.size()) != BarsOf(passage.notes))
        throw std::runtime_error(where + " has " + std::to_string(section.chords.size()) +
                                 " chords for " + std::to_string(BarsOf(passage.notes)) + " bars");
    for (const std::string& chord : section.chords)
        passage.chords.push_back(ParseChord(chord));
    return passage;
}

double BarSeconds(const Song& song) {
    return SixteenthSeconds(song) * kStepsPerBar;
}

Clip Music(const Song& song) {
    std::vector<Passage> passages;
    double start = 0;
    for (size_t index = 0; index < song.sections.size(); ++index) {
        passages.push_back(Arrange(song, song.sections[index], static_cast<int>(index), start));
        start += passages.back().chords.size() * BarSeconds(song);
    }
    Clip clip = Clip::Loop(song.name, start);
    for (const Passage& passage : passages) {
        AddMelody(clip, passage);
        AddBand(clip, passage);
    }
    return clip;
}

// Bouncy, C major, at a walking pace: a verse and its answer, a lift to A minor, a calm
// bridge, then the lift and the verse again with a driving beat that turns back to the top.
Song Music1() {
    return {
        .name = "Music1",
        .bpm = 140,
        .lead = {.wave = Wave::Square,
                 .volume = 0.2,
                 .attack = 0.006,
                 .release = 0.04,
                 .duty = 0.25,
                 .vibratoHz = 5,
                 .vibratoSemitones = 0.08,
                 .lowpassHz = 4500},
        .echoSixteenths = 3,
        .bassWave = Wave::Triangle,
        .grooves =
            {
                {.bass = "R.O.R.O.R.O.F.O.",
                 .arpeggio = "1.2.3.2.1.2.3.2.",
                 .kick = "x.......x.......",
                 .snare = "....x.......x...",
                 .hat = "x.x.x.x.x.x.x.x.",
                 .fill = "....x.......x.xx",
                 .padVolume = 0},
                {.bass = "R.R.O.R.F.R.O.F.",
                 .arpeggio = "1.3.2.3.1.3.2.3.",
                 .kick = "x.....x.x.......",
                 .snare = "....x..g....x...",
                 .hat = "x.xox.x.x.xox.x.",
                 .fill = "....x...x.x.xxxx",
                 .padVolume = 0.05},
                {.bass = "R.......F.......",
                 .arpeggio = "..1...2...3...2.",
                 .kick = "",
                 .snare = "",
                 .hat = "....x.......x...",
                 .fill = "",
                 .padVolume = 0.09},
                {.bass = "R.O.R.O.R.O.F.O.",
                 .arpeggio = "1.2.3.2.1.2.3.2.",
                 .kick = "x...x...x...x...",
                 .snare = "....x.......x..g",
                 .hat = "x.xxx.xxx.xxx.xo",
                 .fill = "....x...x.x.x.xx",
                 .padVolume = 0.04},
            },
        .sections =
            {
                {{"C", "G", "Am", "F", "C", "G", "F", "G"},
                 "E5:2 G5:2 C6:3 B5:1 | B5:2 A5:1 G5:1 D5:4 | C5:2 E5:2 A5:3 G5:1 |"
                 "F5:2 A5:2 C6:2 A5:2 | G5:3 E5:1 C5:2 E5:2 | D5:2 G5:2 B5:2 D6:2 |"
                 "C6:2 A5:2 F5:2 A5:2 | G5:6 -:2",
                 0},
                {{"C", "G", "Am", "F", "C", "G", "F", "G"},
                 "E5:1 F5:1 G5:2 C6:2 E6:2 | D6:3 B5:1 G5:4 | A5:2 C6:2 E6:3 D6:1 |"
                 "C6:2 A5:2 F5:4 | E5:2 G5:2 C6:2 G5:2 | B5:2 D6:2 G6:2 D6:2 |"
                 "C6:2 A5:1 F5:1 A5:2 C6:2 | B5:2 D6:2 G5:4",
                 0},
                {{"Am", "F", "C", "G", "Am", "F", "G", "G"},
                 "A4:2 C5:2 E5:2 A5:2 | F5:3 E5:1 C5:4 | E5:2 G5:2 C6:2 G5:2 |"
                 "D5:3 E5:1 B4:4 | C5:2 E5:2 A5:3 B5:1 | C6:2 A5:2 F5:2 A5:2 |"
                 "G5:2 F5:1 E5:1 D5:2 G5:2 | B5:4 D6:4",
                 1},
                {{"Dm", "Em", "F", "G", "Dm", "Em", "F", "G"},
                 "F5:4 A5:4 | G5:4 B5:4 | A5:4 C6:2 A5:2 | B5:6 -:2 | D6:4 C6:2 A5:2 |"
                 "B5:4 G5:2 E5:2 | F5:2 A5:2 C6:2 F6:2 | D6:6 B5:2",
                 2},
                {{"Am", "F", "C", "G", "Am", "F", "G", "G"},
                 "A5:2 E5:2 C5:2 E5:2 | F5:2 A5:2 C6:4 | G5:2 E5:2 C5:2 E5:2 |"
                 "D5:2 G5:2 B5:4 | C6:2 B5:1 A5:1 E5:2 A5:2 | A5:2 C6:2 F6:3 E6:1 |"
                 "D6:2 C6:1 B5:1 G5:2 B5:2 | D6:6 -:2",
                 3},
                {{"C", "G", "Am", "F", "C", "G", "F", "G"},
                 "E5:2 G5:2 C6:2 E6:2 | D6:2 B5:2 G5:4 | A5:2 E5:2 C5:2 E5:2 |"
                 "F5:2 A5:2 C6:2 A5:2 | G5:2 E5:1 G5:1 C6:2 E6:2 | D6:2 B5:2 G5:2 B5:2 |"
                 "A5:2 C6:2 F5:2 A5:2 | G5:3 F5:1 E5:2 D5:2",
                 3},
            },
    };
}

// Sunnier and rounder, G major, with a skipping kick: a verse and a bouncier answer, a turn
// to E minor, a floating bridge, the turn again and the verse leading back to the top.
Song Music2() {
    return {
        .name = "Music2",
        .bpm = 124,
        .lead = {.wave = Wave::Triangle,
                 .volume = 0.5,
                 .attack = 0.01,
                 .decay = 0.5,
                 .release = 0.06,
                 .vibratoHz = 6,
                 .vibratoSemitones = 0.12},
        .echoSixteenths = 4,
        .bassWave = Wave::Square,
        .grooves =
            {
                {.bass = "R...R.F.O...R.F.",
                 .arpeggio = "..3...3...3...3.",
                 .kick = "x.....x.x.......",
                 .snare = "....x.......x...",
                 .hat = "..x...x...x...x.",
                 .fill = "....x.......xxxx",
                 .padVolume = 0.04},
                {.bass = "R.RFO.R.R.RFO.F.",
                 .arpeggio = "1.2.3.1.2.3.1.2.",
                 .kick = "x.....x...x.....",
                 .snare = "....x..g.g..x...",
                 .hat = "x.x.x.x.x.x.x.xo",
                 .fill = "....x...x..xx.xx",
                 .padVolume = 0},
                {.bass = "R.......O.......",
                 .arpeggio = "1..2..3..2..1..3",
                 .kick = "x...............",
                 .snare = "",
                 .hat = "",
                 .fill = "",
                 .padVolume = 0.08},
            },
        .sections =
            {
                {{"G", "Em", "C", "D", "G", "Em", "C", "D"},
                 "B4:1 D5:1 G5:2 A5:1 B5:1 G5:2 | E5:2 G5:2 B5:3 A5:1 | G5:2 E5:2 C5:2 E5:2 |"
                 "F#5:3 E5:1 D5:4 | B4:1 D5:1 G5:2 B5:2 D6:2 | E6:2 D6:1 B5:1 G5:2 E5:2 |"
                 "C6:2 B5:1 A5:1 G5:2 E5:2 | A5:4 F#5:2 D5:2",
                 0},
                {{"G", "Em", "C", "D", "G", "Em", "C", "D"},
                 "D6:2 B5:2 G5:2 B5:2 | E6:3 D6:1 B5:4 | C6:2 E6:2 G5:2 C6:2 |"
                 "A5:2 F#5:2 D5:4 | G5:1 A5:1 B5:2 D6:2 B5:2 | G5:1 B5:1 E6:2 D6:2 B5:2 |"
                 "C6:2 E6:2 G5:2 E5:2 | F#5:2 A5:2 D5:4",
                 1},
                {{"Em", "C", "G", "D", "Em", "C", "D", "D"},
                 "E5:3 F#5:1 G5:2 B5:2 | C6:3 B5:1 G5:4 | D5:2 G5:2 B5:2 D6:2 |"
                 "A5:3 G5:1 F#5:4 | E5:2 B5:2 G5:2 E5:2 | E5:2 G5:2 C6:3 B5:1 |"
                 "A5:2 F#5:2 D5:2 F#5:2 | A5:6 -:2",
                 0},
                {{"Am", "D", "G", "Em", "Am", "D", "C", "D"},
                 "C6:4 A5:4 | F#5:4 A5:2 D6:2 | B5:6 G5:2 | E5:4 B5:4 | A5:2 C6:2 E6:4 |"
                 "D6:2 C6:2 A5:4 | G5:2 E5:2 C5:2 E5:2 | F#5:6 -:2",
                 2},
                {{"Em", "C", "G", "D", "Em", "C", "D", "D"},
                 "G5:2 E5:2 B4:2 E5:2 | G5:2 C6:2 E6:4 | D6:2 B5:2 G5:2 B5:2 |"
                 "A5:2 D6:2 F#5:4 | B5:3 A5:1 G5:2 E5:2 | C6:2 B5:1 A5:1 G5:2 E5:2 |"
                 "F#5:2 A5:2 D6:2 C6:2 | A5:4 D5:4",
                 1},
                {{"G", "Em", "C", "D", "G", "Em", "C", "D"},
                 "B4:1 D5:1 G5:2 A5:1 B5:1 D6:2 | B5:2 G5:2 E5:4 | E5:2 G5:2 C6:2 B5:1 A5:1 |"
                 "A5:3 F#5:1 D5:4 | G5:2 B5:2 D6:2 B5:2 | E6:2 B5:2 G5:2 E5:2 |"
                 "C6:3 B5:1 A5:2 G5:2 | F#5:2 A5:2 D6:2 C6:2",
                 0},
            },
    };
}

// ---- Output --------------------------------------------------------------------------------

// How loud a clip is made, by how the game plays it (loudest 50 ms, dBFS). Effects play at
// full volume over the music, which plays at half; continuous sounds sit under both.
enum class Mix { Tick, Effect, Loop, Music };

double LoudnessOf(Mix mix) {
    switch (mix) {
        case Mix::Tick:
            return -15;
        case Mix::Effect:
            return -12;
        case Mix::Loop:
            return -19;
        case Mix::Music:
            return -14;
    }
    return -14;
}

struct Asset {
    std::string folder;
    std::function<Clip()> make;
    std::string name;
    Mix mix;
};

std::vector<Asset> Catalog() {
    std::vector<Asset> assets = {
        {"Sounds", Button, "Button", Mix::Tick},
        {"Sounds", Coin, "Coin", Mix::Effect},
        {"Sounds", Combat, "Combat", Mix::Effect},
        {"Sounds", Star3, "Star3", Mix::Effect},
        {"Sounds", RopeInteract, "RopeInteract", Mix::Effect},
        {"Sounds", GettingHitSlide, "Getting Hit Funny1", Mix::Effect},
        {"Sounds", GettingHitBoing, "Getting Hit Funny2", Mix::Effect},
        {"Sounds", Confetti, "Confetti", Mix::Effect},
        {"Sounds", Hint, "Hint", Mix::Effect},
        {"Sounds", Win, "Win", Mix::Effect},
        {"Sounds", Lose, "Lose", Mix::Effect},
        {"Sounds", Wrong, "Wrong", Mix::Effect},
        {"Sounds", Moving, "Moving", Mix::Loop},
        {"Musics", [] { return Music(Music1()); }, "Music1", Mix::Music},
        {"Musics", [] { return Music(Music2()); }, "Music2", Mix::Music},
    };
    for (const HitStyle& style : kHitStyles)
        assets.push_back({"Sounds", [&style] { return Hit(style); },
                          "Hit " + std::to_string(style.number), Mix::Effect});
    for (const Monster& monster : kMonsters) {
        const std::string prefix = std::string(monster.colour) + " xuat hien";
        assets.push_back(
            {"Sounds", [&monster] { return AppearBoing(monster); }, prefix + "1", Mix::Effect});
        assets.push_back(
            {"Sounds", [&monster] { return AppearWobble(monster); }, prefix + "2", Mix::Effect});
    }
    for (const ScribbleStyle& style : kScribbles)
        assets.push_back({"Sounds", [&style] { return Drawing(style); }, style.name, Mix::Loop});
    for (const StepStyle& style : kSteps)
        assets.push_back({"Sounds", [&style] { return Steps(style); }, style.name,
                          style.loopSeconds > 0 ? Mix::Loop : Mix::Tick});
    return assets;
}

// Music is long, so it ships compressed; effects stay PCM (short, and heard the moment they
// are asked for).
bool Compressed(const Asset& asset) {
    return asset.mix == Mix::Music;
}

std::string FileName(const Asset& asset) {
    return asset.folder + "/" + asset.name + (Compressed(asset) ? ".ogg" : ".wav");
}

bool Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Report(const std::string& file, const Mastered& clip) {
    std::cout << std::fixed << std::setprecision(2) << std::left << std::setw(32) << file
              << std::right << std::setw(7) << static_cast<double>(clip.pcm.size()) / kRate
              << " s  peak " << std::setw(6) << clip.peakDb << " dBFS  loudness " << std::setw(6)
              << clip.loudnessDb << " dBFS\n";
}

void Report(const Fidelity& fidelity, size_t bytes, size_t samples) {
    std::cout << std::fixed << std::setprecision(2) << std::setw(39) << ""
              << static_cast<double>(bytes) * 8 * kRate / static_cast<double>(samples) / 1000
              << " kbit/s  decoded: SNR " << fidelity.snrDb << " dB, largest difference "
              << fidelity.largestDifference << ", level " << std::showpos << fidelity.levelChangeDb
              << " dB, peak " << fidelity.peakChangeDb << " dB" << std::noshowpos << "\n";
}

int Generate(const std::filesystem::path& root) {
    for (const Asset& asset : Catalog()) {
        const Mastered clip = asset.make().Master(LoudnessOf(asset.mix));
        Fidelity fidelity;
        const std::string bytes = Compressed(asset)
                                      ? MusicFile::Encode(asset.name, clip.pcm, kRate, fidelity)
                                      : AudioFileFormat::EncodeWav(clip.pcm, 1, kRate);
        if (!Write(root / FileName(asset), bytes)) {
            std::cerr << "soundgen: cannot write " << root / FileName(asset) << "\n";
            return 1;
        }
        Report(FileName(asset), clip);
        if (Compressed(asset)) Report(fidelity, bytes.size(), clip.pcm.size());
    }
    return 0;
}

// The shipped music folder holds exactly the generator's tracks, each still what it makes.
int CheckMusic(const std::filesystem::path& root) {
    std::vector<std::string> problems;
    std::set<std::filesystem::path> expected;
    for (const Asset& asset : Catalog()) {
        if (!Compressed(asset)) continue;
        const auto file = root / FileName(asset);
        expected.insert(file);
        if (!std::filesystem::exists(file)) {
            problems.push_back(file.string() + " is missing");
            continue;
        }
        const Mastered clip = asset.make().Master(LoudnessOf(asset.mix));
        std::string note;
        for (std::string& problem : MusicFile::Check(asset.name, clip.pcm, kRate, Read(file), note))
            problems.push_back(std::move(problem));
        if (!note.empty()) std::cout << note << "\n";
    }
    for (const auto& entry : std::filesystem::directory_iterator(root / "Musics"))
        if (!expected.count(entry.path()))
            problems.push_back(entry.path().string() + " is not a generated track");
    for (const std::string& problem : problems)
        std::cerr << "soundgen: " << problem << "\n";
    return problems.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check-music";
    if (argc != 2 && !check) {
        std::cerr << "usage: soundgen <assets directory>\n"
                     "       soundgen --check-music <assets directory>\n";
        return 2;
    }
    try {
        return check ? CheckMusic(argv[2]) : Generate(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
}
