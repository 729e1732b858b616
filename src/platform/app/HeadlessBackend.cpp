// Headless runs draw nothing, so there is no picture to save.
#include "platform/app/Backend.h"

#include "platform/core/Log.h"

namespace platform {

bool HeadlessBackend::screenshot(const std::filesystem::path& file) {
    log::error("cannot save " + file.string() + ": a headless run draws nothing");
    return false;
}

}  // namespace platform
