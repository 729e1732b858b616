// Building blocks of the start-up sound synthesiser: oscillators, circular (seamless) loops,
// envelopes and the conversion to 16-bit clips. Pure functions of their arguments and a seed,
// so every run makes the same samples; nothing here touches a sound device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform::synth {

inline constexpr int kSampleRate = 22050;

// A mono float buffer. Loops are rendered circularly: anything written past the end wraps to the
// start, so a note ringing over the loop point continues seamlessly into the next pass.
struct Buffer {
    explicit Buffer(std::size_t frames) : samples(frames, 0.f) {}
    std::vector<float> samples;
    std::size_t size() const { return samples.size(); }
    void addWrapped(std::size_t index, float value) { samples[index % samples.size()] += value; }
};

// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();

private:
    std::uint32_t state_;
};

// Periodic noise: white noise through a one-pole low-pass, run twice around the loop so the
// filter state at the end matches the start (no step at the seam).
std::vector<float> loopedNoise(std::size_t frames, float cutoffHz, std::uint32_t seed);
// High-passed copy of a periodic signal, also seamless.
std::vector<float> loopedHighPass(const std::vector<float>& in, float cutoffHz);

// Scales a frequency so it completes a whole number of cycles in `frames` samples.
float snapToLoop(float hz, std::size_t frames);

// Attack-decay envelope value at `t` seconds: linear rise over `attack`, then exponential decay
// with time constant `decay`, faded to exactly zero at `length`.
float pluck(float t, float attack, float decay, float length);

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(int midiNote);

// Adds one note to a looped buffer: a few harmonics with the pluck envelope.
struct Voice {
    float gain = 0.2f;
    float attack = 0.005f;
    float decay = 0.25f;
    float length = 0.5f;
    std::vector<float> harmonics{1.f};  // amplitude of partial 1, 2, 3, ...
};
void addNote(Buffer& buffer, double startSeconds, float hz, const Voice& voice);

// Converts to a clip whose loudest sample reaches `peak` of full scale.
AudioClip toClip(std::string name, const std::vector<float>& samples, float peak);

}  // namespace platform::synth
