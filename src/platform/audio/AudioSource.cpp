// Source state: playback time advances on unscaled time, as a sound card would play it.
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/core/Clock.h"

namespace platform {

void AudioSource::play() {
    playing_ = true;
    time_ = 0.f;
    ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0.f;
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onFrame() {
    if (!playing_ || !clip) return;
    time_ += Time::unscaledDelta() * std::abs(pitch);
    const float length = clip->lengthSeconds();
    if (time_ < length) return;
    if (loop && length > 0.f) time_ = std::fmod(time_, length);
    else stop();
}

}  // namespace platform
