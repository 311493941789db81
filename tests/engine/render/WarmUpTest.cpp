// Work readied ahead of need runs a little each frame, in order, and never stalls.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/WarmUp.h"

namespace stripes {
namespace {

struct Queue {
    double now = 0.0;
    std::string ran;
    WarmUp warmUp{[this] { return now; }};

    // A job that takes `ms` of the clock.
    void add(char name, double ms) {
        warmUp.add([this, name, ms] {
            ran += name;
            now += ms;
        });
    }
};

TEST(WarmUp, RunsJobsInOrderUntilTheFramesShareIsSpent) {
    Queue q;
    for (char c : std::string("abcde"))
        q.add(c, 2.0);
    EXPECT_EQ(q.warmUp.run(5.0), 3);  // 2, 4, then 6 is past the share
    EXPECT_EQ(q.ran, "abc");
    EXPECT_EQ(q.warmUp.run(5.0), 2);
    EXPECT_EQ(q.ran, "abcde");
    EXPECT_TRUE(q.warmUp.empty());
    EXPECT_EQ(q.warmUp.run(5.0), 0);
}

TEST(WarmUp, OneJobRunsEvenWhenItAloneIsLongerThanTheShare) {
    Queue q;
    q.add('a', 10.0);
    q.add('b', 10.0);
    EXPECT_EQ(q.warmUp.run(0.0), 1);
    EXPECT_EQ(q.warmUp.run(3.0), 1);
    EXPECT_EQ(q.ran, "ab");
}

TEST(WarmUp, AJobMayQueueMoreWhichRunAfterThoseAlreadyWaiting) {
    Queue q;
    q.warmUp.add([&q] {
        q.ran += 'a';
        q.add('c', 1.0);
    });
    q.add('b', 1.0);
    q.warmUp.run(100.0);
    EXPECT_EQ(q.ran, "abc");
}

}  // namespace
}  // namespace stripes
