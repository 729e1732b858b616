// Headless runs draw nothing, so there is no picture to save; a signal to stop is seen at the
// next frame.
#include "platform/app/Backend.h"

#include <csignal>

#include "platform/core/Log.h"

namespace platform {
namespace {

volatile std::sig_atomic_t stopAsked = 0;  // a signal handler can only set a flag
void askToStop(int) { stopAsked = 1; }

}  // namespace

void HeadlessBackend::install(Engine&) {
    std::signal(SIGTERM, askToStop);
    std::signal(SIGINT, askToStop);
}

bool HeadlessBackend::beginFrame(double& seconds) {
    seconds = kFrameSeconds;
    return stopAsked == 0;
}

bool HeadlessBackend::screenshot(const std::filesystem::path& file) {
    log::error("cannot save " + file.string() + ": a headless run draws nothing");
    return false;
}

}  // namespace platform
