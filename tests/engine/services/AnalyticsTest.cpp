/*
 * Checks an event sink that keeps progression events in memory and appends them as JSON lines to a
 * file in a directory it makes itself. Most tests pass in a clock, so the expected times are
 * exact, then compare the in-memory list or the file with what was sent. The rest cover the wall
 * clock, a process killed in mid-run, a directory that cannot be used and repeated initialisation.
 */
#include "engine/services/Analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

using ::testing::ElementsAre;

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, since the first getline fails, so a missing
// file shows up as missing lines.
std::vector<std::string> fileLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::setStderr(true); }

    const test::ScratchDir scratch{"analytics"};
    const fs::path dir = scratch / "analytics";  // not made yet: the sink makes it
    World world;
};

TEST_F(AnalyticsTest, AppendsOneJsonLinePerProgressionEvent) {
    long long now = 1766438400;
    {
        // The clock moves on one second per reading. Times ending in 400, 401 and 402 therefore
        // prove one reading per event, with none spent by the constructor or initialise().
        Analytics analytics(world, dir, [&] { return now++; });
        EXPECT_EQ(Analytics::of(world), &analytics);
        analytics.initialise();
        analytics.progressionEvent(ProgressionStatus::Start, "3");
        analytics.progressionEvent(ProgressionStatus::Complete, "3");
        analytics.progressionEvent(ProgressionStatus::Fail, "10");
        ASSERT_EQ(analytics.events().size(), 3u);
        EXPECT_EQ(analytics.events()[2].level, "10");
    }
    // The sink's destructor has run at the end of the block above, and the world must no longer
    // point to it.
    EXPECT_EQ(Analytics::of(world), nullptr);
    EXPECT_THAT(fileLines(dir / "analytics.jsonl"),
                ElementsAre(R"({"status":"Start","level":"3","time":1766438400})",
                            R"({"status":"Complete","level":"3","time":1766438401})",
                            R"({"status":"Fail","level":"10","time":1766438402})"));
}

TEST_F(AnalyticsTest, ALaterRunAddsToTheFile) {
    {
        Analytics first(world, dir, [] { return 1LL; });
        first.progressionEvent(ProgressionStatus::Start, "1");
    }
    Analytics second(world, dir, [] { return 2LL; });
    second.progressionEvent(ProgressionStatus::Start, "2");
    // One line from each run: opening the file a second time must append and not truncate.
    EXPECT_EQ(fileLines(second.file()).size(), 2u);
    EXPECT_EQ(second.events().size(), 1u);  // this run's only
}

TEST_F(AnalyticsTest, UsesTheWallClockByDefault) {
    // Read as the game reads it: time() runs on a coarser clock that can still be in the
    // last second when the wall clock is already in the next.
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    Analytics analytics(world, dir);
    // Readings before and after the event bracket its time, so the test holds even if the second
    // changes in between.
    const long long before = now();
    analytics.progressionEvent(ProgressionStatus::Start, "1");
    EXPECT_GE(analytics.events()[0].time, before);
    EXPECT_LE(analytics.events()[0].time, now());
}

TEST_F(AnalyticsTest, EventsWrittenBeforeTheGameIsKilledAreOnDisk) {
    const fs::path file = dir / "analytics.jsonl";
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child builds its own world and sink, then kills itself, which also keeps it from
        // returning into the test runner. Lines still held in a buffer of the process would be
        // lost, so each event has to be handed to the system as it is recorded.
        World w;
        Analytics analytics(w, dir, [] { return 5LL; });
        analytics.progressionEvent(ProgressionStatus::Start, "4");
        analytics.progressionEvent(ProgressionStatus::Complete, "4");
        ::kill(::getpid(), SIGKILL);  // no destructors, no exit handlers
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if the child ended through _exit(0), so the lines read below are known to come from a
    // killed process.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_THAT(fileLines(file), ElementsAre(R"({"status":"Start","level":"4","time":5})",
                                             R"({"status":"Complete","level":"4","time":5})"));
}

TEST_F(AnalyticsTest, AnUnwritableDirectoryWarnsOnceAndKeepsEventsInMemory) {
    fs::create_directories(dir);
    // A regular file takes the path that the sink is given as its directory. Nothing can be
    // created beneath it, whatever the user's permissions, which a read-only directory would not
    // ensure for root.
    std::ofstream(dir / "not-a-dir") << "x";
    LogCapture log;
    Analytics analytics(world, dir / "not-a-dir", [] { return 1LL; });
    analytics.progressionEvent(ProgressionStatus::Start, "1");
    analytics.progressionEvent(ProgressionStatus::Fail, "1");
    EXPECT_EQ(analytics.events().size(), 2u);
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.level == LogLevel::Warning;
    // Two events failed to reach the disk, yet one warning is expected, so a long game does not
    // flood the log.
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsTest, InitialiseIsLoggedOnce) {
    LogCapture log;
    Analytics analytics(world, dir);
    EXPECT_FALSE(analytics.initialised());
    analytics.initialise();
    analytics.initialise();
    EXPECT_TRUE(analytics.initialised());
    EXPECT_EQ(log.count("Analytics initialised"), 1);
}

}  // namespace
}  // namespace stripes
