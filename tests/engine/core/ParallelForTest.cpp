#include "engine/core/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace stripes {
namespace {

TEST(ParallelFor, DoesEveryPieceOnce) {
    std::vector<std::atomic<int>> done(1000);
    parallelFor(done.size(), [&](size_t i) { ++done[i]; });
    for (const auto& d : done)
        EXPECT_EQ(d, 1);
}

// A piece that fails on a worker thread (a sound too long for memory) is an error of the
// caller, not the end of the process.
TEST(ParallelFor, AFailingPieceIsThrownToTheCaller) {
    EXPECT_THROW(parallelFor(1000,
                             [](size_t i) {
                                 if (i == 10)
                                     throw std::bad_alloc();
                             }),
                 std::bad_alloc);
}

}  // namespace
}  // namespace stripes
