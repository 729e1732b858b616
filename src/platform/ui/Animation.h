// Keyframed animation of a UI element or object: scale, alpha (of its Image and Text), rotation
// (z degrees) and position offset. Clips are named; play() starts one from its beginning and it
// advances on game time.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

struct AnimationKey {
    float time = 0.f;
    float value = 0.f;
};

struct AnimationClip {
    std::string name;
    float length = 1.f;
    bool loop = false;
    std::vector<AnimationKey> scale;     // uniform scale
    std::vector<AnimationKey> alpha;     // 0..1
    std::vector<AnimationKey> rotation;  // z degrees
    std::vector<AnimationKey> offsetX;   // added to the rest position
    std::vector<AnimationKey> offsetY;

    static float sample(const std::vector<AnimationKey>& keys, float time);
};

class Animation : public Component {
public:
    void addClip(AnimationClip clip);
    bool hasClip(const std::string& name) const { return clips_.count(name) > 0; }
    // Plays the named clip (the first added when empty); false when there is no such clip.
    bool play(const std::string& name = {});
    void stop();
    bool isPlaying() const { return playing_.has_value(); }
    const std::string& currentClip() const;
    float time() const { return time_; }
    std::size_t playCount() const { return playCount_; }

    void onFrame() override;

private:
    void apply(const AnimationClip& clip, float time);
    std::map<std::string, AnimationClip> clips_;
    std::string firstClip_;
    std::optional<std::string> playing_;
    float time_ = 0.f;
    std::size_t playCount_ = 0;
    Vec3 restPosition_{0.f};
    Vec3 restScale_{1.f};
};

}  // namespace platform
