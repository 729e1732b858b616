// A bump is a low thud with a short metallic clank over it; a click is a brief, quiet tick.
#include "progress/GameSounds.h"

#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"

namespace progress {
namespace {

using platform::synth::kSampleRate;
constexpr float kTwoPi = 6.28318530718f;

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
    return platform::synth::toClip(std::string(kImpactClip), out, 0.8f);
}

platform::AudioClip click() {
    platform::synth::Buffer b(std::size_t(0.06 * kSampleRate));
    platform::synth::addNote(b, 0.0, 1760.f, {1.f, 0.001f, 0.008f, 0.05f, {1.f, 0.3f}});
    platform::synth::addNote(b, 0.0, 440.f, {0.4f, 0.001f, 0.01f, 0.05f, {1.f}});
    return platform::synth::toClip(std::string(kClickClip), b.samples, 0.35f);
}

}  // namespace

void addGameClips(platform::ClipLibrary& library) {
    library.add(impact());
    library.add(click());
}

void applySoundSetting() {
    if (!platform::Engine::exists()) return;
    if (auto* device = platform::Engine::current().system<platform::AudioDevice>())
        device->setMuted(platform::AudioBus::Effects, readInt(kSound) == 1);
}

}  // namespace progress
