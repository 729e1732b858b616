// Work split into independent items, done on up to eight threads (the caller's among them), no
// more than the cores the process may use; on one core, or where there are no threads, simply in
// a loop.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "platform/core/UsableCores.h"

namespace platform {

// Calls work(i) once for every i below count, in no set order; returns when all are done.
template <class Work>
void parallelFor(std::size_t count, const Work& work) {
    std::atomic<std::size_t> next{0};
    const auto some = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
#ifdef __EMSCRIPTEN__
    const std::size_t threads = 1;  // the web build has no threads without cross-origin isolation
#else
    const std::size_t threads = std::min<std::size_t>(std::min(usableCores(), 8u), count);
#endif
    std::vector<std::thread> helpers(threads > 1 ? threads - 1 : 0);
    for (auto& t : helpers) t = std::thread(some);
    some();
    for (auto& t : helpers) t.join();
}

}  // namespace platform
