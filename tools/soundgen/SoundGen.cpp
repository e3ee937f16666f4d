// SoundGen: makes every sound effect and music track the game plays, from code, so the shipped
// WAV files can be rebuilt bit for bit: mono 16-bit PCM at 22050 Hz, noise from a generator
// seeded by each clip's name. Writes <assets>/Sounds/<Name>.wav and <assets>/Musics/<Name>.wav.
// build-and-run.sh compiles it together with the engine's WAV writer (AudioFileFormat).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioFileFormat.h"

namespace {
constexpr int kRate = 22050;
constexpr double kWhiteNoiseHz = kRate;  // a new noise value every sample
constexpr double kEffectPeak = 0.89;
constexpr double kLoopPeak = 0.7;  // continuous sounds sit under the one-shots
constexpr double kMusicPeak = 0.8;
constexpr double kEndFadeSeconds = 0.005;  // keeps one-shots from ending on a click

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

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One voice: a waveform gliding between two pitches under an attack/decay/release envelope,
// optionally vibrato and one-pole filters.
struct Tone {
    Wave wave = Wave::Sine;
    double at = 0;        // start, seconds
    double length = 0.1;  // seconds, release included
    double fromHz = 440;  // for noise: how often a new value is drawn
    double toHz = 0;      // 0: no glide
    double volume = 0.5;
    double attack = 0.003;  // seconds
    double decay = 0;       // time constant of the exponential fall, seconds; 0: sustained
    double release = 0.02;  // seconds
    double duty = 0.5;      // square waves
    double vibratoHz = 0;
    double vibratoSemitones = 0;
    double lowpassHz = 0;   // 0: off
    double highpassHz = 0;  // 0: off
};

double Envelope(const Tone& tone, double t) {
    double level = t < tone.attack ? t / tone.attack : 1.0;
    if (tone.decay > 0 && t > tone.attack) level *= std::exp(-(t - tone.attack) / tone.decay);
    const double untilEnd = tone.length - t;
    if (untilEnd < tone.release) level *= std::max(0.0, untilEnd / tone.release);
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
        low_ += lowpass_ * (x - low_);
        drift_ += highpass_ * (low_ - drift_);
        return low_ - drift_;
    }

private:
    double lowpass_;
    double highpass_;
    double low_ = 0;
    double drift_ = 0;
};

// The sound of one clip being built. One-shots grow to fit their tones; loops have a fixed
// length and wrap tones that run past the end onto the start, so they repeat seamlessly.
class Clip {
public:
    static Clip OneShot(const std::string& name) { return Clip(name, 0, false); }
    static Clip Loop(const std::string& name, double seconds) { return Clip(name, seconds, true); }

    Random& random() { return random_; }
    bool loops() const { return loops_; }

    void Add(const Tone& tone) {
        ToneFilter filter(tone);
        const auto start = static_cast<size_t>(std::lround(tone.at * kRate));
        const auto count = static_cast<size_t>(std::lround(tone.length * kRate));
        double phase = 0;
        double held = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double raw = Oscillate(tone, phase, held);
            Mix(start + i, filter.Apply(raw) * tone.volume * Envelope(tone, t));
            phase += Frequency(tone, t) / kRate;
            if (phase >= 1.0) {
                phase -= std::floor(phase);
                held = random_.Range(-1, 1);
            }
        }
    }

    // Scaled so the loudest sample reaches `peak`; one-shots end on a short fade.
    std::vector<int16_t> ToPcm(double peak) const {
        double loudest = 1e-9;
        for (double s : samples_)
            loudest = std::max(loudest, std::abs(s));
        const size_t fade = loops_ ? 0 : static_cast<size_t>(kEndFadeSeconds * kRate);
        std::vector<int16_t> pcm(samples_.size());
        for (size_t i = 0; i < samples_.size(); ++i) {
            const size_t left = samples_.size() - i;
            const double fadeGain = left < fade ? static_cast<double>(left) / fade : 1.0;
            pcm[i] = static_cast<int16_t>(
                std::lround(samples_[i] / loudest * peak * fadeGain * 32767.0));
        }
        return pcm;
    }

private:
    Clip(const std::string& name, double seconds, bool loops)
        : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0),
          loops_(loops),
          random_(SeedOf(name)) {}

    double Oscillate(const Tone& tone, double phase, double held) {
        switch (tone.wave) {
            case Wave::Sine:
                return std::sin(2 * std::numbers::pi * phase);
            case Wave::Square:
                return phase < tone.duty ? 1.0 : -1.0;
            case Wave::Triangle:
                return 4.0 * std::abs(phase - 0.5) - 1.0;
            case Wave::Saw:
                return 2.0 * phase - 1.0;
            case Wave::Noise:
                return tone.fromHz >= kWhiteNoiseHz ? random_.Range(-1, 1) : held;
        }
        return 0;
    }

    void Mix(size_t index, double value) {
        if (loops_) {
            samples_[index % samples_.size()] += value;
            return;
        }
        if (index >= samples_.size()) samples_.resize(index + 1, 0.0);
        samples_[index] += value;
    }

    std::vector<double> samples_;
    bool loops_;
    Random random_;
};

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// ---- Effects -------------------------------------------------------------------------------

Clip Button() {
    Clip clip = Clip::OneShot("Button");
    clip.Add({.length = 0.07,
              .fromHz = 1400,
              .toHz = 700,
              .volume = 0.8,
              .attack = 0.001,
              .decay = 0.02});
    clip.Add({.wave = Wave::Noise,
              .length = 0.015,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.3,
              .attack = 0.0005,
              .decay = 0.004,
              .highpassHz = 3000});
    return clip;
}

Clip Coin() {
    Clip clip = Clip::OneShot("Coin");
    clip.Add({.wave = Wave::Square,
              .length = 0.07,
              .fromHz = NoteHz(83),
              .volume = 0.35,
              .release = 0.005,
              .lowpassHz = 4500});
    clip.Add({.wave = Wave::Square,
              .at = 0.07,
              .length = 0.4,
              .fromHz = NoteHz(88),
              .volume = 0.35,
              .decay = 0.12,
              .lowpassHz = 4500});
    return clip;
}

void AddThump(Clip& clip, double at, double fromHz, double volume) {
    clip.Add({.at = at,
              .length = 0.2,
              .fromHz = fromHz,
              .toHz = fromHz / 3,
              .volume = volume,
              .attack = 0.001,
              .decay = 0.06});
}

void AddNoiseBurst(Clip& clip, double at, double length, double volume, double lowpassHz) {
    clip.Add({.wave = Wave::Noise,
              .at = at,
              .length = length,
              .fromHz = kWhiteNoiseHz,
              .volume = volume,
              .attack = 0.001,
              .decay = length / 4,
              .lowpassHz = lowpassHz});
}

Clip Combat() {
    Clip clip = Clip::OneShot("Combat");
    clip.Add({.wave = Wave::Noise,
              .length = 0.5,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.15,
              .attack = 0.05,
              .release = 0.2,
              .lowpassHz = 1200,
              .highpassHz = 300});
    for (double at : {0.0, 0.1, 0.22}) {
        AddNoiseBurst(clip, at, 0.12, 0.6, 2500);
        AddThump(clip, at, 200 - at * 200, 0.8);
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
              .attack = 0.001,
              .decay = style.length / 3,
              .vibratoHz = style.vibratoHz,
              .vibratoSemitones = 1,
              .lowpassHz = 5000});
    clip.Add({.wave = Wave::Noise,
              .length = 0.12,
              .fromHz = style.noiseHz,
              .volume = 0.5,
              .attack = 0.001,
              .decay = 0.03,
              .lowpassHz = 5000});
    AddThump(clip, 0, 160, 0.6);
    return clip;
}

// A bell-like note: a sine with two quieter overtones.
void AddChime(Clip& clip, double at, double hz, double volume, double decay) {
    for (int overtone = 1; overtone <= 3; ++overtone)
        clip.Add({.at = at,
                  .length = decay * 4,
                  .fromHz = hz * overtone,
                  .volume = volume / (overtone * overtone),
                  .attack = 0.002,
                  .decay = decay / overtone});
}

void AddSparkles(Clip& clip, int count, double from, double to, double volume) {
    for (int i = 0; i < count; ++i) {
        const double at = clip.random().Range(from, to);
        const double hz = clip.random().Range(2500, 5000);
        clip.Add({.at = at,
                  .length = 0.08,
                  .fromHz = hz,
                  .volume = volume,
                  .attack = 0.001,
                  .decay = 0.02});
    }
}

Clip Star3() {
    Clip clip = Clip::OneShot("Star3");
    const int notes[] = {84, 88, 91};  // C6 E6 G6
    for (int i = 0; i < 3; ++i)
        AddChime(clip, 0.12 * i, NoteHz(notes[i]), 0.5, 0.25);
    AddSparkles(clip, 10, 0.36, 0.8, 0.12);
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
              .attack = 0.005,
              .release = 0.1,
              .vibratoHz = 18,
              .vibratoSemitones = 1.5});
    AddNoiseBurst(clip, 0, 0.06, 0.4, 4000);
    AddChime(clip, 0.3, monster.baseHz * 4, 0.3, 0.08);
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
              .release = 0.1,
              .duty = 0.25,
              .vibratoHz = 12,
              .vibratoSemitones = 1.5,
              .lowpassHz = 4000});
    clip.Add({.wave = Wave::Triangle,
              .at = 0.15,
              .length = 0.4,
              .fromHz = monster.baseHz * 0.4,
              .toHz = monster.baseHz,
              .volume = 0.4,
              .release = 0.1});
    return clip;
}

Clip RopeInteract() {
    Clip clip = Clip::OneShot("RopeInteract");
    clip.Add({.wave = Wave::Noise,
              .length = 0.08,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.5,
              .attack = 0.03,
              .release = 0.03,
              .highpassHz = 2000});
    clip.Add({.wave = Wave::Triangle,
              .at = 0.05,
              .length = 0.35,
              .fromHz = 540,
              .toHz = 500,
              .volume = 0.6,
              .attack = 0.001,
              .decay = 0.12});
    clip.Add({.wave = Wave::Saw,
              .at = 0.05,
              .length = 0.2,
              .fromHz = 1080,
              .toHz = 1000,
              .volume = 0.15,
              .attack = 0.001,
              .decay = 0.05,
              .lowpassHz = 5000});
    return clip;
}

Clip GettingHitSlide() {
    Clip clip = Clip::OneShot("Getting Hit Funny1");
    clip.Add({.wave = Wave::Triangle,
              .length = 0.12,
              .fromHz = 800,
              .toHz = 200,
              .volume = 0.6,
              .attack = 0.001,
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

Clip GettingHitBoing() {
    Clip clip = Clip::OneShot("Getting Hit Funny2");
    clip.Add({.wave = Wave::Square,
              .length = 0.1,
              .fromHz = 900,
              .toHz = 600,
              .volume = 0.25,
              .release = 0.03,
              .duty = 0.25,
              .lowpassHz = 4000});
    clip.Add({.at = 0.08,
              .length = 0.45,
              .fromHz = 180,
              .toHz = 520,
              .volume = 0.6,
              .release = 0.12,
              .vibratoHz = 14,
              .vibratoSemitones = 2});
    return clip;
}

Clip Confetti() {
    Clip clip = Clip::OneShot("Confetti");
    AddNoiseBurst(clip, 0, 0.14, 0.9, 5000);
    AddThump(clip, 0, 140, 0.7);
    AddSparkles(clip, 14, 0.08, 0.9, 0.22);
    return clip;
}

Clip Hint() {
    Clip clip = Clip::OneShot("Hint");
    const int notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int i = 0; i < 4; ++i)
        AddChime(clip, 0.06 * i, NoteHz(notes[i]), 0.4, 0.3);
    clip.Add({.wave = Wave::Noise,
              .length = 0.6,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.08,
              .attack = 0.2,
              .release = 0.3,
              .highpassHz = 4000});
    return clip;
}

Clip Win() {
    Clip clip = Clip::OneShot("Win");
    const int rising[] = {72, 76, 79};  // C5 E5 G5
    for (int i = 0; i < 3; ++i)
        clip.Add({.wave = Wave::Square,
                  .at = 0.12 * i,
                  .length = 0.12,
                  .fromHz = NoteHz(rising[i]),
                  .volume = 0.3,
                  .release = 0.02,
                  .duty = 0.25});
    const double held = 0.36;
    clip.Add({.wave = Wave::Square,
              .at = held,
              .length = 0.9,
              .fromHz = NoteHz(84),
              .volume = 0.3,
              .release = 0.3,
              .duty = 0.25,
              .vibratoHz = 6,
              .vibratoSemitones = 0.2});
    for (int note : {76, 79})
        clip.Add({.wave = Wave::Triangle,
                  .at = held,
                  .length = 0.9,
                  .fromHz = NoteHz(note),
                  .volume = 0.25,
                  .release = 0.3});
    clip.Add({.wave = Wave::Triangle,
              .at = held,
              .length = 0.9,
              .fromHz = NoteHz(48),
              .volume = 0.5,
              .release = 0.3});
    clip.Add({.wave = Wave::Noise,
              .at = held,
              .length = 1.0,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.15,
              .decay = 0.3,
              .highpassHz = 5000});
    AddSparkles(clip, 8, held, 1.2, 0.08);
    return clip;
}

Clip Lose() {
    Clip clip = Clip::OneShot("Lose");
    const int falling[] = {67, 66, 65};  // G4 F#4 F4
    for (int i = 0; i < 3; ++i)
        clip.Add({.wave = Wave::Saw,
                  .at = 0.38 * i,
                  .length = 0.34,
                  .fromHz = NoteHz(falling[i]),
                  .volume = 0.5,
                  .attack = 0.03,
                  .release = 0.08,
                  .vibratoHz = 5,
                  .vibratoSemitones = 0.15,
                  .lowpassHz = 1400});
    clip.Add({.wave = Wave::Saw,
              .at = 1.14,
              .length = 1.0,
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
    {"Drawing1", 1.6, 7000, 6000, 1500, 0.08, 0.18},
    {"Drawing2", 1.2, 11025, 7000, 2200, 0.05, 0.12},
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
              .attack = 0.002,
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

// Sliding down the rope: overlapping swells of soft noise, so the level never dips.
Clip Moving() {
    constexpr double kLoop = 1.2;
    constexpr double kSwell = 0.6;
    Clip clip = Clip::Loop("Moving", kLoop);
    for (double at = 0; at < kLoop; at += kSwell / 2)
        clip.Add({.wave = Wave::Noise,
                  .at = at,
                  .length = kSwell,
                  .fromHz = kWhiteNoiseHz,
                  .volume = 0.4,
                  .attack = kSwell / 2,
                  .release = kSwell / 2,
                  .lowpassHz = 1800,
                  .highpassHz = 300});
    clip.Add({.wave = Wave::Triangle,
              .length = kLoop,
              .fromHz = 70,
              .volume = 0.15,
              .attack = 0,
              .release = 0});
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
std::vector<Note> ParseMelody(const std::string& melody, const std::string& song) {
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
            throw std::runtime_error(song + " bar " + std::to_string(index) + " has " +
                                     std::to_string(filled) + " eighths");
    }
    return notes;
}

// Chord tones as MIDI numbers in octave 3: "Am" → A3 C4 E4.
std::vector<int> ParseChord(const std::string& name) {
    const bool minor = name.size() > 1 && name.back() == 'm';
    const int root = ParsePitch(name.substr(0, minor ? name.size() - 1 : name.size()) + "3");
    return {root, root + (minor ? 3 : 4), root + 7};
}

struct Song {
    std::string name;
    double bpm;
    std::vector<std::string> chords;  // one per bar, cycled
    std::string melody;
    Tone lead;  // pitch and timing are filled per note
    Wave bassWave;
    std::string bass;      // per sixteenth: 'R' root, 'O' root an octave up, 'F' fifth, '.' none
    std::string arpeggio;  // per sixteenth: chord tone '1'..'3', '.' none
    std::string kick, snare, hat;  // per sixteenth: 'x' hit, '.' none
};

double SixteenthSeconds(const Song& song) {
    return 60.0 / song.bpm / 4.0;
}

void AddMelody(Clip& clip, const Song& song, const std::vector<Note>& notes) {
    const double eighth = SixteenthSeconds(song) * 2;
    double at = 0;
    for (const Note& note : notes) {
        if (note.midi >= 0) {
            Tone tone = song.lead;
            tone.at = at;
            tone.length = note.eighths * eighth * 0.92;
            tone.fromHz = NoteHz(note.midi);
            clip.Add(tone);
        }
        at += note.eighths * eighth;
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

// Runs `play` for every symbol of `pattern` in every bar, with that bar's chord.
void AddPattern(const Song& song, int bars, const std::string& pattern,
                const std::function<void(double at, char symbol, const std::vector<int>&)>& play) {
    const double sixteenth = SixteenthSeconds(song);
    for (int bar = 0; bar < bars; ++bar) {
        const std::vector<int> chord = ParseChord(song.chords[bar % song.chords.size()]);
        for (int step = 0; step < kStepsPerBar; ++step) {
            const char symbol = pattern[step % pattern.size()];
            if (symbol != '.') play((bar * kStepsPerBar + step) * sixteenth, symbol, chord);
        }
    }
}

void AddKick(Clip& clip, double at) {
    AddThump(clip, at, 150, 0.6);
}

void AddSnare(Clip& clip, double at) {
    clip.Add({.wave = Wave::Noise,
              .at = at,
              .length = 0.14,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.4,
              .attack = 0.001,
              .decay = 0.05,
              .highpassHz = 1500});
    clip.Add({.wave = Wave::Triangle,
              .at = at,
              .length = 0.08,
              .fromHz = 190,
              .toHz = 160,
              .volume = 0.35,
              .attack = 0.001,
              .decay = 0.03});
}

void AddHat(Clip& clip, double at) {
    clip.Add({.wave = Wave::Noise,
              .at = at,
              .length = 0.04,
              .fromHz = kWhiteNoiseHz,
              .volume = 0.15,
              .attack = 0.001,
              .decay = 0.012,
              .highpassHz = 6000});
}

void AddAccompaniment(Clip& clip, const Song& song, int bars) {
    const double sixteenth = SixteenthSeconds(song);
    AddPattern(song, bars, song.bass, [&](double at, char symbol, const auto& chord) {
        clip.Add({.wave = song.bassWave,
                  .at = at,
                  .length = sixteenth * 1.8,
                  .fromHz = NoteHz(BassNote(symbol, chord)),
                  .volume = 0.45,
                  .release = 0.03,
                  .lowpassHz = 2500});
    });
    AddPattern(song, bars, song.arpeggio, [&](double at, char symbol, const auto& chord) {
        clip.Add({.wave = Wave::Square,
                  .at = at,
                  .length = sixteenth * 0.9,
                  .fromHz = NoteHz(chord[symbol - '1'] + 12),
                  .volume = 0.07,
                  .release = 0.02,
                  .duty = 0.125,
                  .lowpassHz = 5000});
    });
    AddPattern(song, bars, song.kick, [&](double at, char, const auto&) { AddKick(clip, at); });
    AddPattern(song, bars, song.snare, [&](double at, char, const auto&) { AddSnare(clip, at); });
    AddPattern(song, bars, song.hat, [&](double at, char, const auto&) { AddHat(clip, at); });
}

Clip Music(const Song& song) {
    const std::vector<Note> notes = ParseMelody(song.melody, song.name);
    int eighths = 0;
    for (const Note& note : notes)
        eighths += note.eighths;
    const int bars = eighths / kEighthsPerBar;
    Clip clip = Clip::Loop(song.name, bars * kStepsPerBar * SixteenthSeconds(song));
    AddMelody(clip, song, notes);
    AddAccompaniment(clip, song, bars);
    return clip;
}

// Bouncy, C major, I–V–vi–IV.
Song Music1() {
    return {
        .name = "Music1",
        .bpm = 150,
        .chords = {"C", "G", "Am", "F"},
        .melody =
            "E5:2 G5:2 C6:2 G5:2 | D5:2 G5:2 B5:3 A5:1 | C6:2 B5:1 A5:1 E5:2 A5:2 |"
            "F5:2 A5:2 G5:2 E5:2 | E5:1 F5:1 G5:2 E5:2 C5:2 | D5:2 B4:2 D5:2 G5:2 |"
            "A5:3 G5:1 E5:2 C5:2 | F5:2 E5:2 D5:2 -:2 |"
            "G5:1 G5:1 C6:1 G5:1 E6:2 D6:2 | D6:1 D6:1 B5:1 G5:1 D6:2 B5:2 |"
            "C6:1 C6:1 A5:1 E5:1 A5:2 C6:2 | A5:2 C6:2 F6:2 E6:2 |"
            "E6:2 D6:1 C6:1 G5:2 E5:2 | D5:1 E5:1 G5:2 B5:2 D6:2 |"
            "C6:2 A5:2 E5:2 A5:2 | A5:2 G5:2 F5:2 G5:2",
        .lead = {.wave = Wave::Square,
                 .volume = 0.22,
                 .attack = 0.005,
                 .release = 0.04,
                 .duty = 0.25,
                 .vibratoHz = 5,
                 .vibratoSemitones = 0.08,
                 .lowpassHz = 6000},
        .bassWave = Wave::Triangle,
        .bass = "R.O.R.O.R.O.F.O.",
        .arpeggio = "1.2.3.2.1.2.3.2.",
        .kick = "x.......x.......",
        .snare = "....x.......x...",
        .hat = "x.x.x.x.x.x.x.x.",
    };
}

// Sunnier and rounder, G major, I–vi–IV–V, with a skipping kick.
Song Music2() {
    return {
        .name = "Music2",
        .bpm = 136,
        .chords = {"G", "Em", "C", "D"},
        .melody =
            "B4:1 D5:1 G5:2 F#5:1 G5:1 A5:2 | B5:2 G5:2 E5:3 D5:1 |"
            "E5:1 G5:1 C6:2 B5:1 A5:1 G5:2 | A5:3 F#5:1 D5:4 |"
            "B4:1 D5:1 G5:2 A5:1 B5:1 D6:2 | E6:2 D6:1 B5:1 G5:2 E5:2 |"
            "C6:2 B5:1 A5:1 G5:1 E5:1 C5:2 | D5:2 F#5:2 A5:2 F#5:2 |"
            "D6:3 B5:1 G5:2 B5:2 | E6:3 B5:1 G5:2 E5:2 |"
            "E5:1 G5:1 C6:1 E6:1 D6:2 C6:2 | B5:2 A5:2 F#5:2 A5:2 |"
            "G5:1 A5:1 B5:2 D6:2 B5:2 | G5:1 B5:1 E6:2 D6:2 B5:2 |"
            "C6:2 E6:2 G5:2 E5:2 | F#5:2 A5:2 D5:4",
        .lead = {.wave = Wave::Triangle,
                 .volume = 0.5,
                 .attack = 0.008,
                 .decay = 0.5,
                 .release = 0.05,
                 .vibratoHz = 6,
                 .vibratoSemitones = 0.12},
        .bassWave = Wave::Square,
        .bass = "R...R.F.O...R.F.",
        .arpeggio = "..3...3...3...3.",
        .kick = "x.....x.x.......",
        .snare = "....x.......x...",
        .hat = "..x...x...x...x.",
    };
}

// ---- Output --------------------------------------------------------------------------------

struct Asset {
    std::string folder;
    std::function<Clip()> make;
    std::string name;
};

std::vector<Asset> Catalog() {
    std::vector<Asset> assets = {
        {"Sounds", Button, "Button"},
        {"Sounds", Coin, "Coin"},
        {"Sounds", Combat, "Combat"},
        {"Sounds", Star3, "Star3"},
        {"Sounds", RopeInteract, "RopeInteract"},
        {"Sounds", GettingHitSlide, "Getting Hit Funny1"},
        {"Sounds", GettingHitBoing, "Getting Hit Funny2"},
        {"Sounds", Confetti, "Confetti"},
        {"Sounds", Hint, "Hint"},
        {"Sounds", Win, "Win"},
        {"Sounds", Lose, "Lose"},
        {"Sounds", Moving, "Moving"},
        {"Musics", [] { return Music(Music1()); }, "Music1"},
        {"Musics", [] { return Music(Music2()); }, "Music2"},
    };
    for (const HitStyle& style : kHitStyles)
        assets.push_back(
            {"Sounds", [&style] { return Hit(style); }, "Hit " + std::to_string(style.number)});
    for (const Monster& monster : kMonsters) {
        const std::string prefix = std::string(monster.colour) + " xuat hien";
        assets.push_back({"Sounds", [&monster] { return AppearBoing(monster); }, prefix + "1"});
        assets.push_back({"Sounds", [&monster] { return AppearWobble(monster); }, prefix + "2"});
    }
    for (const ScribbleStyle& style : kScribbles)
        assets.push_back({"Sounds", [&style] { return Drawing(style); }, style.name});
    for (const StepStyle& style : kSteps)
        assets.push_back({"Sounds", [&style] { return Steps(style); }, style.name});
    return assets;
}

double PeakFor(const Asset& asset, const Clip& clip) {
    if (asset.folder == "Musics") return kMusicPeak;
    return clip.loops() ? kLoopPeak : kEffectPeak;
}

bool Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen <assets directory>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        for (const Asset& asset : Catalog()) {
            const Clip clip = asset.make();
            const std::vector<int16_t> pcm = clip.ToPcm(PeakFor(asset, clip));
            const auto file = root / asset.folder / (asset.name + ".wav");
            if (!Write(file, AudioFileFormat::EncodeWav(pcm, 1, kRate))) {
                std::cerr << "soundgen: cannot write " << file << "\n";
                return 1;
            }
            std::cout << asset.folder << "/" << asset.name << ".wav  "
                      << static_cast<double>(pcm.size()) / kRate << " s\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
