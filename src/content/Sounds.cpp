// Recipes of the game's sounds. Loops are rendered circularly with whole cycles of every partial,
// so they repeat without a click; one-shots rise and fall to silence. Loops stay short (one to
// eight seconds) so start-up stays quick.
#include "content/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/Synth.h"

namespace content {
using namespace platform;
namespace {

using synth::Buffer;
using synth::kSampleRate;
using synth::Voice;

constexpr float kTwoPi = 6.28318530718f;
constexpr std::size_t kSecond = kSampleRate;

// ---- engine loops ---------------------------------------------------------------------------

struct EngineRecipe {
    std::string_view name;
    float fundamentalHz;  // firing frequency at pitch 1
    float rolloff;        // partial k has amplitude 1 / k^rolloff: lower is brighter, rougher
    float topHz;          // no partials above this (the clip is pitched up by up to 6x)
    float combustion;     // share of pulsed noise
    std::uint32_t seed;
    float peak;  // a car blends four of these at once, up to about 1.5 times one at full
};

constexpr std::array<EngineRecipe, 4> kEngines{{
    {clips::kEngineLowAccel, 30.f, 0.85f, 1800.f, 0.35f, 11u, 0.55f},
    {clips::kEngineLowDecel, 30.f, 1.5f, 1200.f, 0.12f, 12u, 0.45f},
    {clips::kEngineHighAccel, 118.f, 0.8f, 5000.f, 0.3f, 13u, 0.5f},
    {clips::kEngineHighDecel, 118.f, 1.35f, 3500.f, 0.1f, 14u, 0.45f},
}};

AudioClip engineLoop(const EngineRecipe& r) {
    const std::size_t n = kSecond;
    const float f0 = std::round(r.fundamentalHz);
    synth::Noise phases(r.seed);
    std::vector<float> out(n, 0.f);
    // Harmonic stack with scattered phases (a smoother, louder wave than aligned partials), plus
    // a weak half-order partial for the uneven beat of real cylinders.
    // The loop is one second long and every partial a whole number of hertz, so one table of a
    // sine over the loop serves them all, read at integer steps.
    std::vector<float> sine(n);
    for (std::size_t i = 0; i < n; ++i) sine[i] = std::sin(kTwoPi * float(i) / float(n));
    const auto base = std::size_t(f0);
    for (std::size_t k = 1; float(base * k) < r.topHz; ++k) {
        const float amp = 1.f / std::pow(float(k), r.rolloff);
        const auto offset = std::size_t(phases.next() * 0.5f * float(n) + 0.5f * float(n));
        for (std::size_t i = 0; i < n; ++i) out[i] += amp * sine[(base * k * i + offset) % n];
    }
    const float half = synth::snapToLoop(f0 * 0.5f, n);
    for (std::size_t i = 0; i < n; ++i) out[i] += 0.25f * std::sin(kTwoPi * half * float(i) / float(kSampleRate));
    // Combustion noise pulsed at the firing rate.
    const std::vector<float> noise = synth::loopedNoise(n, 900.f, r.seed * 7919u);
    float noiseGain = 0.f;
    for (float v : out) noiseGain = std::max(noiseGain, std::abs(v));
    noiseGain *= r.combustion * 3.f;
    for (std::size_t i = 0; i < n; ++i) {
        const float pulse = 0.5f + 0.5f * std::sin(kTwoPi * f0 * float(i) / float(kSampleRate));
        out[i] += noiseGain * pulse * pulse * noise[i];
    }
    return synth::toClip(std::string(r.name), out, r.peak);
}

// ---- tyres and siren ------------------------------------------------------------------------

AudioClip skidLoop() {
    const std::size_t n = kSecond;
    std::vector<float> hiss = synth::loopedHighPass(synth::loopedNoise(n, 3500.f, 21u), 700.f);
    // A squeal with a slow vibrato; the vibrato has whole cycles, so the phase meets at the seam.
    const float f0 = synth::snapToLoop(1150.f, n);
    const float vibratoHz = synth::snapToLoop(7.f, n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / float(kSampleRate);
        const float hz = f0 * (1.f + 0.02f * std::sin(kTwoPi * vibratoHz * t));
        const float squeal = std::sin(float(phase)) + 0.3f * std::sin(2.f * float(phase));
        phase += double(kTwoPi) * hz / kSampleRate;
        hiss[i] = 0.9f * hiss[i] + 0.12f * squeal;
    }
    return synth::toClip(std::string(clips::kSkid), hiss, 0.6f);
}

AudioClip sirenLoop() {
    // One wail, low to high and back, over two seconds; the pitch curve is scaled so the loop
    // holds a whole number of cycles.
    const std::size_t n = 2 * kSecond;
    std::vector<double> hz(n);
    double cycles = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = double(i) / double(n);
        hz[i] = 650.0 + 750.0 * (0.5 - 0.5 * std::cos(kTwoPi * u));
        cycles += hz[i] / kSampleRate;
    }
    const double fix = std::round(cycles) / cycles;
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float p = float(phase);
        out[i] = std::sin(p) + 0.45f * std::sin(2.f * p) + 0.25f * std::sin(3.f * p) + 0.1f * std::sin(4.f * p);
        phase += double(kTwoPi) * hz[i] * fix / kSampleRate;
    }
    return synth::toClip(std::string(clips::kPoliceSiren), out, 0.6f);
}

// ---- one-shots ------------------------------------------------------------------------------

AudioClip beep() {
    Buffer b(std::size_t(0.2 * kSampleRate));
    synth::addNote(b, 0.0, 1046.5f, Voice{1.f, 0.004f, 0.09f, 0.19f, {1.f, 0.2f, 0.08f}});
    return synth::toClip(std::string(clips::kBeep), b.samples, 0.6f);
}

AudioClip starJingle() {
    // C6 E6 G6 C7, bell-like, a sparkle of an upper octave on the last note.
    Buffer b(kSecond);
    const Voice bell{0.5f, 0.003f, 0.22f, 0.7f, {1.f, 0.35f, 0.1f, 0.25f}};
    const std::array<int, 4> notes{84, 88, 91, 96};
    for (std::size_t i = 0; i < notes.size(); ++i) synth::addNote(b, 0.08 * double(i), synth::noteHz(notes[i]), bell);
    synth::addNote(b, 0.24, synth::noteHz(108), Voice{0.15f, 0.002f, 0.15f, 0.5f, {1.f}});
    return synth::toClip(std::string(clips::kStarJingle), b.samples, 0.7f);
}

// ---- background music -----------------------------------------------------------------------

struct Chord {
    int root;                  // bass note
    std::array<int, 3> tones;  // stab voicing
};

constexpr float kBeatSeconds = 0.5f;  // 120 beats a minute, four bars of four beats
constexpr std::array<Chord, 4> kProgression{{
    {36, {60, 64, 67}},  // C
    {31, {59, 62, 67}},  // G
    {33, {60, 64, 69}},  // Am
    {29, {60, 65, 69}},  // F
}};
// Eighth notes of the tune, one row per bar; 0 is a rest.
constexpr std::array<std::array<int, 8>, 4> kTune{{
    {76, 0, 79, 76, 81, 79, 76, 0},
    {74, 0, 79, 74, 83, 81, 79, 0},
    {72, 0, 76, 72, 81, 79, 76, 74},
    {72, 0, 77, 76, 74, 0, 72, 0},
}};

void addKick(Buffer& b, double at) {
    // A sine falling from 120 to 45 Hz: a soft thump that needs no sample.
    const auto start = std::size_t(at * kSampleRate);
    const std::size_t len = std::size_t(0.18 * kSampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < len; ++i) {
        const float t = float(i) / float(kSampleRate);
        const float hz = 45.f + 75.f * std::exp(-t / 0.03f);
        b.addWrapped(start + i, 0.3f * synth::pluck(t, 0.002f, 0.06f, 0.18f) * std::sin(float(phase)));
        phase += double(kTwoPi) * hz / kSampleRate;
    }
}

void addHat(Buffer& b, double at, float gain, synth::Noise& noise) {
    const auto start = std::size_t(at * kSampleRate);
    const std::size_t len = std::size_t(0.05 * kSampleRate);
    float prev = 0.f;
    for (std::size_t i = 0; i < len; ++i) {
        const float t = float(i) / float(kSampleRate);
        const float w = noise.next();
        b.addWrapped(start + i, gain * synth::pluck(t, 0.001f, 0.012f, 0.05f) * (w - prev));  // crude high-pass
        prev = w;
    }
}

AudioClip musicLoop() {
    const double bar = 4.0 * kBeatSeconds;
    Buffer b(std::size_t(bar * double(kProgression.size()) * kSampleRate));
    const Voice bass{0.32f, 0.006f, 0.22f, 0.45f, {1.f, 0.6f, 0.3f, 0.12f}};
    const Voice stab{0.07f, 0.004f, 0.1f, 0.22f, {1.f, 0.35f, 0.15f}};
    const Voice lead{0.16f, 0.006f, 0.2f, 0.4f, {1.f, 0.25f, 0.3f, 0.08f}};
    synth::Noise hatNoise(31u);
    for (std::size_t c = 0; c < kProgression.size(); ++c) {
        const double barStart = bar * double(c);
        const Chord& chord = kProgression[c];
        for (int beat = 0; beat < 4; ++beat) {
            const double t = barStart + beat * kBeatSeconds;
            if (beat % 2 == 0) addKick(b, t);
            synth::addNote(b, t, synth::noteHz(chord.root + (beat == 3 ? 12 : 0)), bass);
            synth::addNote(b, t + kBeatSeconds * 0.75, synth::noteHz(chord.root + 12), bass);
            for (int tone : chord.tones) synth::addNote(b, t + kBeatSeconds * 0.5, synth::noteHz(tone), stab);
            addHat(b, t, 0.05f, hatNoise);
            addHat(b, t + kBeatSeconds * 0.5, 0.09f, hatNoise);
        }
        for (std::size_t e = 0; e < kTune[c].size(); ++e)
            if (kTune[c][e] != 0)
                synth::addNote(b, barStart + double(e) * kBeatSeconds * 0.5, synth::noteHz(kTune[c][e]), lead);
    }
    return synth::toClip(std::string(clips::kMusic), b.samples, 0.55f);
}

// A bump is a low thud with a short metallic clank over it; a click is a brief, quiet tick.
platform::AudioClip impact() {
    const auto n = std::size_t(0.45 * kSampleRate);
    std::vector<float> out(n, 0.f);
    platform::synth::Noise noise(41u);
    float low = 0.f;
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / float(kSampleRate);
        // The body: a sine falling from 110 to 55 Hz and low-passed noise, both dying fast.
        const float hz = 55.f + 55.f * std::exp(-t / 0.04f);
        phase += double(kTwoPi) * hz / kSampleRate;
        low += 0.08f * (noise.next() - low);
        const float body = platform::synth::pluck(t, 0.002f, 0.08f, 0.45f);
        out[i] = body * (0.8f * std::sin(float(phase)) + 1.6f * low);
        // The clank: a few inharmonic partials of thin sheet metal.
        const float ring = platform::synth::pluck(t, 0.001f, 0.05f, 0.3f);
        for (const float partial : {523.f, 1187.f, 1931.f})
            out[i] += 0.12f * ring * std::sin(kTwoPi * partial * t) * (523.f / partial);
    }
    return platform::synth::toClip(std::string(clips::kImpact), out, 0.8f);
}

platform::AudioClip click() {
    platform::synth::Buffer b(std::size_t(0.06 * kSampleRate));
    platform::synth::addNote(b, 0.0, 1760.f, {1.f, 0.001f, 0.008f, 0.05f, {1.f, 0.3f}});
    platform::synth::addNote(b, 0.0, 440.f, {0.4f, 0.001f, 0.01f, 0.05f, {1.f}});
    return platform::synth::toClip(std::string(clips::kClick), b.samples, 0.35f);
}

}  // namespace

std::vector<AudioClip> synthesiseClips() {
    std::vector<AudioClip> out;
    for (const EngineRecipe& r : kEngines) out.push_back(engineLoop(r));
    out.push_back(skidLoop());
    out.push_back(beep());
    out.push_back(starJingle());
    out.push_back(sirenLoop());
    out.push_back(musicLoop());
    return out;
}

std::vector<AudioClip> allClips() {
    std::vector<AudioClip> out = synthesiseClips();
    out.push_back(impact());
    out.push_back(click());
    return out;
}

}  // namespace content
