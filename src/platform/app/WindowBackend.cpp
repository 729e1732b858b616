// Placeholder until the SDL2 window lands: windowed runs fall back to the headless loop.
#include <memory>

#include "platform/app/Backend.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<Backend> makeWindowBackend(const Options&) {
    log::warning("no window yet: running the headless loop");
    return nullptr;
}

}  // namespace platform
