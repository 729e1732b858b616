// Plays a clip at its entity's position. The source keeps its own state (playing, time, pitch,
// volume), and the audio device renders it; with no sound card the state behaves the same.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

// Which group a sound belongs to, so a player setting can silence the effects and keep the music.
enum class AudioBus { Effects, Music };

class AudioSource : public Component {
public:
    AudioClipHandle clip;
    AudioBus bus = AudioBus::Effects;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0.f;  // 0: flat (music, UI), 1: positioned in the world
    float minDistance = 1.f;
    float maxDistance = 500.f;
    float dopplerLevel = 1.f;

    // Starts from the beginning, or from the time set since the last play.
    void play();
    void stop();
    // A positioned sound belongs to the world: it holds while the time scale is 0.
    bool followsGameTime() const { return spatialBlend >= 0.5f; }
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return time_; }
    // Moves the play position (wrapped into the clip); before play() it sets where play starts.
    void setTime(float seconds);
    std::uint64_t playCount() const { return playCount_; }
    // Bumped by every play() and setTime(); cueTime() is where that cue started. The audio
    // device starts or seeks its voice when the count changes.
    std::uint64_t cueCount() const { return cueCount_; }
    float cueTime() const { return cueTime_; }

    void onEnable() override;
    void onDisable() override { playing_ = false; }
    void onFrame() override;

private:
    bool playing_ = false;
    float time_ = 0.f;
    std::uint64_t playCount_ = 0;
    std::uint64_t cueCount_ = 0;
    float cueTime_ = 0.f;
    float startAt_ = 0.f;  // where the next play() begins
};

}  // namespace platform
