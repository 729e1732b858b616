// While it lives, looking for a sound card prints nothing: without one, ALSA and OpenAL Soft
// would each report it at length on stderr, and the game says it once in its own words.
#pragma once

namespace platform {

class QuietDeviceProbe {
public:
    QuietDeviceProbe();
    ~QuietDeviceProbe();
    QuietDeviceProbe(const QuietDeviceProbe&) = delete;
    QuietDeviceProbe& operator=(const QuietDeviceProbe&) = delete;

private:
    void* alsa_ = nullptr;  // our reference to the ALSA library OpenAL Soft loads
};

}  // namespace platform
