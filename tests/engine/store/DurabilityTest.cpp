// A write that returned survives the process being killed at once: the game may be swiped
// away or run out of battery at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

// Child: writes UserCash = 1, 2, 3, ... and reports each value on `ack` as soon as setInt has
// returned, until it is killed.
[[noreturn]] void keepWriting(const std::filesystem::path& file, int ack) {
    Log::setStderr(false);
    auto store = PreferencesStore::open(file);
    store->setInt("CurrentLevel", 4);
    for (int i = 1; i < 1'000'000; ++i) {
        store->setInt("UserCash", i);
        if (write(ack, &i, sizeof i) != sizeof i)
            _exit(3);
    }
    _exit(4);
}

TEST(Durability, WriteThatReturnedSurvivesSigkill) {
    test::ScratchDir dir{"store"};
    const auto file = dir / "prefs.sqlite";
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        keepWriting(file, pipeEnds[1]);
    }
    close(pipeEnds[1]);

    // Kill it right after a write returned, while it is already busy with the next one.
    constexpr int kAcknowledged = 25;
    int last = 0;
    while (last < kAcknowledged) {
        ASSERT_EQ(read(pipeEnds[0], &last, sizeof last), ssize_t(sizeof last)) << "child died";
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    LogCapture log;
    auto store = PreferencesStore::open(file);
    EXPECT_TRUE(store->persistent());
    EXPECT_GE(store->getInt("UserCash"), kAcknowledged);
    EXPECT_EQ(store->getInt("CurrentLevel"), 4);
    EXPECT_TRUE(log.lines().empty()) << "a kill in the middle of a write is not damage";
}

}  // namespace
}  // namespace stripes
