// In a browser the sound goes to Web Audio, which has no ALSA below it to keep quiet.
#include "platform/audio/QuietDeviceProbe.h"

namespace platform {

QuietDeviceProbe::QuietDeviceProbe() = default;
QuietDeviceProbe::~QuietDeviceProbe() = default;

}  // namespace platform
