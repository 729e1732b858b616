// How work that may run beside the frames is started: on a thread of its own where there are
// threads, and on the web build (no threads without cross-origin isolation) when it is first
// waited for.
#pragma once

#include <future>

namespace platform {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
inline constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

}  // namespace platform
