// Synthesiser building blocks.
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace platform::synth {
namespace {

// Makes sound from arithmetic alone. Noise is filtered as a circular signal, notes are summed into
// a wrapping buffer under the pluck() envelope, and toClip() scales the finished mix to 16 bits.
// That scaling follows the loudest sample, so note gains matter only relative to the rest of the
// same mix.
constexpr float kTwoPi = 6.28318530718f;
constexpr float kReleaseSeconds = 0.01f;  // every note fades to zero over its last 10 ms

float onePoleCoefficient(float cutoffHz) { return 1.f - std::exp(-kTwoPi * cutoffHz / float(kSampleRate)); }

// Low-passes a periodic signal; the second pass starts from the state the first one ended in.
std::vector<float> loopedLowPass(const std::vector<float>& in, float cutoffHz) {
    const float a = onePoleCoefficient(cutoffHz);
    std::vector<float> out(in.size());
    float y = 0.f;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < in.size(); ++i) {
            y += a * (in[i] - y);
            out[i] = y;
        }
    return out;
}

}  // namespace

float Noise::next() {
    // Xorshift maps zero to zero, so the state must never be zero; the constructor swaps a zero
    // seed for 1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.f - 1.f;
}

std::vector<float> loopedNoise(std::size_t frames, float cutoffHz, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> white(frames);
    for (float& s : white) s = noise.next();
    return loopedLowPass(white, cutoffHz);
}

std::vector<float> loopedHighPass(const std::vector<float>& in, float cutoffHz) {
    std::vector<float> low = loopedLowPass(in, cutoffHz);
    for (std::size_t i = 0; i < in.size(); ++i) low[i] = in[i] - low[i];
    return low;
}

float snapToLoop(float hz, std::size_t frames) {
    const double seconds = double(frames) / kSampleRate;
    // For 101.5 Hz over 11025 frames (0.5 s), 50.75 cycles round to 51, giving 102 Hz. The floor
    // of one cycle keeps a very low pitch from becoming 0 Hz.
    const double cycles = std::max(1.0, std::round(hz * seconds));
    return float(cycles / seconds);
}

float pluck(float t, float attack, float decay, float length) {
    if (t < 0.f || t >= length) return 0.f;
    const float rise = attack > 0.f && t < attack ? t / attack : 1.f;
    const float fall = t > attack ? std::exp(-(t - attack) / decay) : 1.f;
    // A note that is still loud near its end would click if cut off; 5 ms before the end this
    // factor is 0.5.
    const float release = std::min(1.f, (length - t) / kReleaseSeconds);
    return rise * fall * release;
}

float noteHz(int midiNote) { return 440.f * std::pow(2.f, float(midiNote - 69) / 12.f); }

void addNote(Buffer& buffer, double startSeconds, float hz, const Voice& voice) {
    const auto start = static_cast<std::size_t>(std::llround(startSeconds * kSampleRate));
    const auto frames = static_cast<std::size_t>(voice.length * kSampleRate);
    // Partials above 9922.5 Hz are dropped because they would near or pass half the sample rate
    // and alias to wrong pitches; a 2000 Hz note keeps at most four.
    const float nyquistGuard = 0.45f * float(kSampleRate);
    std::size_t partials = 0;
    while (partials < voice.harmonics.size() && hz * float(partials + 1) <= nyquistGuard) ++partials;
    // The fundamental's phase as a rotation advanced once per sample (no sine per sample).
    const double step = double(kTwoPi) * hz / kSampleRate;
    const double stepC = std::cos(step), stepS = std::sin(step);
    double rc = 1.0, rs = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = float(i) / float(kSampleRate);
        const float env = pluck(t, voice.attack, voice.decay, voice.length);
        // Partial k is the k-th power of the fundamental's rotation: sin(k x) from cos x, sin x.
        float sum = 0.f;
        double c = 1.0, s = 0.0;
        for (std::size_t k = 0; k < partials; ++k) {
            // Both products need the old c, so the new cosine waits in nc until s is updated.
            const double nc = c * rc - s * rs;
            s = c * rs + s * rc;
            c = nc;
            sum += voice.harmonics[k] * float(s);
        }
        buffer.addWrapped(start + i, voice.gain * env * sum);
        const double nrc = rc * stepC - rs * stepS;
        rs = rc * stepS + rs * stepC;
        rc = nrc;
    }
}

AudioClip toClip(std::string name, const std::vector<float>& samples, float peak) {
    float loudest = 0.f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence gets a scale of 0 instead of a division by zero. With loudest 0.5 and peak 0.8 the
    // scale is 52427.2, so that sample becomes 26214; a peak above 1 would not fit 16 bits.
    const float scale = loudest > 0.f ? peak * 32767.f / loudest : 0.f;
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.samples.reserve(samples.size());
    for (float s : samples) clip.samples.push_back(static_cast<std::int16_t>(std::lround(s * scale)));
    return clip;
}

}  // namespace platform::synth
