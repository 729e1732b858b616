// Counts heap allocations made through operator new on the calling thread while a counter is
// alive, for tests that hold a path to "no allocation per frame". The replacement operator new
// lives in AllocationCounter.cpp and only counts; it allocates with malloc as usual.
#pragma once

#include <cstddef>

namespace testing_support {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    // Allocations on this thread since the counter was made.
    std::size_t count() const;

private:
    std::size_t start_;
    bool wasCounting_;
};

}  // namespace testing_support
