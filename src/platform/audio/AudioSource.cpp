// Source state. Sounds placed in the world (engines, skids) run on game time, so they hold while
// the game is paused; flat ones (music, interface) run on real time, as a sound card plays them.
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/core/Clock.h"

namespace platform {

void AudioSource::play() {
    playing_ = true;
    time_ = startAt_;
    startAt_ = 0.f;
    ++playCount_;
    ++cueCount_;
    cueTime_ = time_;
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0.f;
    startAt_ = 0.f;
}

void AudioSource::setTime(float seconds) {
    const float length = clip ? clip->lengthSeconds() : 0.f;
    float t = seconds < 0.f ? 0.f : seconds;
    if (length > 0.f) t = std::fmod(t, length);
    time_ = t;
    if (!playing_) {
        startAt_ = t;
        return;
    }
    ++cueCount_;
    cueTime_ = t;
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onFrame() {
    if (!playing_ || !clip) return;
    time_ += (followsGameTime() ? Time::delta() : Time::unscaledDelta()) * std::abs(pitch);
    const float length = clip->lengthSeconds();
    if (time_ < length) return;
    if (loop && length > 0.f)
        time_ = std::fmod(time_, length);
    else
        stop();
}

}  // namespace platform
