// The one replacement of the global operator new in the test binary.
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Both are per thread, so allocations made by other threads never disturb a running count.
thread_local bool tCounting = false;
thread_local std::size_t tAllocations = 0;

// A zero-size request asks malloc for one byte, because malloc(0) may return null and that would
// be taken for a failure.
void* allocate(std::size_t size) {
    if (tCounting) ++tAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// Cannot go through allocate(): its throw would leave a noexcept function and end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (tCounting) ++tAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (tCounting) ++tAllocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace testing_support {

// Saving the old flag lets counters nest: when an inner one ends, the outer goes on counting, the
// inner's allocations included.
AllocationCounter::AllocationCounter() : start_(tAllocations), wasCounting_(tCounting) { tCounting = true; }
AllocationCounter::~AllocationCounter() { tCounting = wasCounting_; }
std::size_t AllocationCounter::count() const { return tAllocations - start_; }

}  // namespace testing_support
