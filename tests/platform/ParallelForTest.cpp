// Work spread over the cores: every item done exactly once, however many items there are next to
// the threads, and all done by the time the call returns.
#include <atomic>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ParallelFor.h"

namespace {

TEST(ParallelForTest, EveryItemIsDoneOnceBeforeItReturns) {
    for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(1000)}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> done(count);
        platform::parallelFor(count, [&](std::size_t i) { ++done[i]; });
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(done[i].load(), 1) << "item " << i;
    }
}

}  // namespace
