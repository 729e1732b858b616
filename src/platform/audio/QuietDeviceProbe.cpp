// ALSA is loaded by OpenAL Soft at run time, so its error hook is reached the same way rather than
// by linking it; a system without ALSA has nothing to silence.
#include "platform/audio/QuietDeviceProbe.h"

#include <dlfcn.h>

#include <cstdlib>

namespace platform {
namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void setAlsaErrorHandler(void* alsa, AlsaErrorHandler handler) {
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(handler);
}

}  // namespace

QuietDeviceProbe::QuietDeviceProbe() {
    // OpenAL Soft reads its log level once, when first used; a player's own setting wins.
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    alsa_ = dlopen("libasound.so.2", RTLD_LAZY);
    setAlsaErrorHandler(alsa_, ignoreAlsaError);
}

QuietDeviceProbe::~QuietDeviceProbe() {
    setAlsaErrorHandler(alsa_, nullptr);  // ALSA's own reporting again for the rest of the run
    if (alsa_) dlclose(alsa_);
}

}  // namespace platform
