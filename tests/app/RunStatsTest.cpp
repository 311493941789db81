// The run's frame costs as --stats sums them up: every frame counts in the percentiles and the
// longest, and the first frame (which ends with the first picture) is also shown on its own
// beside the longest of the frames after it.
#include <gtest/gtest.h>

#include <vector>

#include "app/RunStats.h"

namespace stripes {
namespace {

RunStats recorded(const std::vector<double>& frames) {
    RunStats stats;
    for (double ms : frames)
        stats.record(ms);
    return stats;
}

TEST(RunStats, TheFirstFrameIsToldApartAndStillCounted) {
    struct Case {
        const char* what;
        std::vector<double> frames;
        double longest, first, afterFirst;
    };
    const Case cases[] = {
        {"a long start", {84.0, 5.0, 20.0, 7.0}, 84.0, 84.0, 20.0},
        {"the longest later", {10.0, 30.0, 5.0}, 30.0, 10.0, 30.0},
        {"two frames", {50.0, 9.0}, 50.0, 50.0, 9.0},
        {"one frame", {12.0}, 12.0, 12.0, 0.0},
        {"none", {}, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunStats stats = recorded(c.frames);
        EXPECT_EQ(stats.frames(), c.frames.size());
        EXPECT_DOUBLE_EQ(stats.longest(), c.longest);
        EXPECT_DOUBLE_EQ(stats.first(), c.first);
        EXPECT_DOUBLE_EQ(stats.longestAfterFirst(), c.afterFirst);
    }
}

TEST(RunStats, TheSummaryKeepsTheLongestOfAllBesideTheSplit) {
    std::vector<double> frames(200, 8.0);
    frames[0] = 84.209;
    frames[150] = 27.5;
    const std::string line = recorded(frames).summary();
    EXPECT_NE(line.find("frames 200: cpu p50 8.000 ms, p99 27.500 ms, max 84.209 ms (first frame "
                        "84.209 ms, max after it 27.500 ms); peak memory "),
              std::string::npos)
        << line;
}

}  // namespace
}  // namespace stripes
