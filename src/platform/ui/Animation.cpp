// Keyframe sampling and application.
#include "platform/ui/Animation.h"

#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

// Plays one named clip at a time: play() notes the rest pose, onFrame() advances the time, and
// apply() samples the tracks that have keys and writes them to the element. Scale multiplies and
// offsets add to the rest pose, while rotation and alpha replace the current value. sample()
// interpolates linearly and holds the end values outside the keys, which must be in ascending time
// order: keys (0, 1) and (0.5, 2) give 1.5 at 0.25.
float AnimationClip::sample(const std::vector<AnimationKey>& keys, float time) {
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            const float span = b.time - a.time;
            const float t = span > 0.f ? (time - a.time) / span : 1.f;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

void Animation::addClip(AnimationClip clip) {
    if (firstClip_.empty()) firstClip_ = clip.name;
    clips_[clip.name] = std::move(clip);
}

bool Animation::play(const std::string& name) {
    const std::string& key = name.empty() ? firstClip_ : name;
    auto it = clips_.find(key);
    if (it == clips_.end()) return false;
    // The rest pose is read only when nothing plays; a restart in mid-clip would otherwise take
    // the animated pose as rest and drift further each time.
    if (!playing_) {
        auto* rect = entity().getComponent<RectTransform>();
        restPosition_ = rect ? Vec3(rect->anchoredPosition, 0.f) : transform().localPosition();
        restScale_ = transform().localScale();
    }
    playing_ = key;
    time_ = 0.f;
    ++playCount_;
    apply(it->second, 0.f);
    return true;
}

// Leaves the element in the pose last applied.
void Animation::stop() { playing_.reset(); }

const std::string& Animation::currentClip() const {
    static const std::string none;
    return playing_ ? *playing_ : none;
}

void Animation::onFrame() {
    if (!playing_) return;
    // The lookup cannot miss: play() accepts only names in clips_, and clips are never removed.
    const AnimationClip& clip = clips_.at(*playing_);
    time_ += Time::delta();
    if (time_ >= clip.length) {
        if (clip.loop && clip.length > 0.f) {
            // Drops whole loops and keeps the phase: length 0.5 and time 1.2 leave 0.2.
            time_ -= clip.length * float(int(time_ / clip.length));
        } else {
            // A long last frame still lands exactly on the end pose.
            apply(clip, clip.length);
            playing_.reset();
            return;
        }
    }
    apply(clip, time_);
}

void Animation::apply(const AnimationClip& clip, float t) {
    Transform& tr = transform();
    if (!clip.scale.empty()) tr.setLocalScale(restScale_ * AnimationClip::sample(clip.scale, t));
    if (!clip.rotation.empty()) {
        Vec3 e = tr.localEulerAngles();
        e.z = AnimationClip::sample(clip.rotation, t);
        tr.setLocalEulerAngles(e);
    }
    if (!clip.offsetX.empty() || !clip.offsetY.empty()) {
        // A track without keys samples as 0, so one offset axis may be animated alone.
        const Vec3 p =
            restPosition_ + Vec3(AnimationClip::sample(clip.offsetX, t), AnimationClip::sample(clip.offsetY, t), 0.f);
        // UI elements move by their anchored position, world objects by their transform.
        if (auto* rect = entity().getComponent<RectTransform>())
            rect->anchoredPosition = Vec2(p);
        else
            tr.setLocalPosition(p);
    }
    if (!clip.alpha.empty()) {
        const float a = AnimationClip::sample(clip.alpha, t);
        if (auto* img = entity().getComponent<Image>()) img->color.a = a;
        if (auto* txt = entity().getComponent<Text>()) txt->color.a = a;
    }
}

}  // namespace platform
