/*
 * Counts the CPUs in the calling thread's affinity mask on Linux, and takes the standard library's
 * figure elsewhere or when the mask can't be read.
 */
#include "platform/core/UsableCores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace platform {

unsigned usableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(CPU_COUNT(&set), 1));
#endif
    return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace platform
