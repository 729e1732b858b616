// A sound: mono 16-bit samples made by the synthesiser at start-up, shared by the sources that
// play it. A clip with no samples still has a length, so headless runs time it the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;
    float lengthSeconds() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.f; }
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace platform
