// Disk full, I/O errors, locks, read-only files and running out of handles are not damage:
// the file stays where it is, the game plays on from memory with one warning, and everything
// it holds reaches the disk once the fault clears.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "tests/engine/store/Faults.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

namespace fs = std::filesystem;

bool anyDamagedCopy(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            return true;
    }
    return false;
}

int warnings(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines())
        n += line.level == LogLevel::Warning;
    return n;
}

// A fault in progress: why it could not be made (empty when it was), and how it ends.
struct Fault {
    std::string cannot;
    std::function<void()> stop;
};

struct FaultCase {
    const char* name;
    bool beforeOpen;   // already there when the game starts
    bool onSmallDisk;  // the data folder is a small disk of its own
    bool readable;     // the values can still be read while it lasts
    Fault (*start)(const fs::path& file, test::SmallDisk* disk);
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

const FaultCase kFaults[] = {
    {"EveryWriteFails", false, false, true,
     [](const fs::path&, test::SmallDisk*) {
         auto fault = std::make_shared<test::NoRoomToWrite>();
         return Fault{"", [fault] { fault->stop(); }};
     }},
    {"DiskFills", false, true, true,
     [](const fs::path&, test::SmallDisk* disk) {
         disk->fill();
         return Fault{"", [disk] { disk->stop(); }};
     }},
    {"DiskFullFromTheStart", true, true, true,
     [](const fs::path&, test::SmallDisk* disk) {
         disk->fill();
         return Fault{"", [disk] { disk->stop(); }};
     }},
    {"NoFileHandlesFromTheStart", true, false, false,
     [](const fs::path&, test::SmallDisk*) {
         if (!test::NoFileHandles::available())
             return Fault{test::NoFileHandles::why(), [] {}};
         auto fault = std::make_shared<test::NoFileHandles>();
         return Fault{"", [fault] { fault->stop(); }};
     }},
    {"AnotherConnectionHoldsTheLock", false, false, true,
     [](const fs::path& file, test::SmallDisk*) {
         auto lock = std::make_shared<test::ExclusiveLock>(file);
         return Fault{lock->locked() ? "" : "could not take the lock", [lock] { lock->stop(); }};
     }},
    {"ReadOnlyFile", true, false, true,
     [](const fs::path& file, test::SmallDisk*) {
         auto readOnly = std::make_shared<test::ReadOnlyFile>(file);
         return Fault{readOnly->available() ? "" : "this user writes to read-only files",
                      [readOnly] { readOnly->stop(); }};
     }},
};

class TemporaryFault : public ::testing::TestWithParam<FaultCase> {
  protected:
    test::ScratchDir tmp{"store"};
    LogCapture log;
};

TEST_P(TemporaryFault, LeavesTheFileAloneAndSavesEverythingOnceItClears) {
    const FaultCase& c = GetParam();
    std::optional<test::SmallDisk> disk;
    fs::path dir = tmp.path();
    if (c.onSmallDisk) {
        disk.emplace();
        if (!disk->available())
            GTEST_SKIP() << disk->why();
        dir = disk->path();
    }
    // A name SQLite would misread unless it is passed on with care.
    dir /= "saved progress?#%";
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite";
    {
        auto earlierRun = PreferencesStore::open(file);
        earlierRun->setInt("UserCash", 4500);
        earlierRun->setInt("Music", 1);
    }
    log.clear();

    std::unique_ptr<PreferencesStore> store;
    if (!c.beforeOpen)
        store = PreferencesStore::open(file);
    Fault fault = c.start(file, disk ? &*disk : nullptr);
    if (!fault.cannot.empty())
        GTEST_SKIP() << fault.cannot;
    if (c.beforeOpen)
        store = PreferencesStore::open(file);

    // A level completed while nothing can be saved: cash paid and the next level unlocked.
    EXPECT_EQ(store->readFromDisk(), c.readable);
    EXPECT_FALSE(store->setInt("UserCash", store->getInt("UserCash") + 500));
    EXPECT_FALSE(store->setInt("totalLevels", 2));
    EXPECT_FALSE(store->problem().empty());
    EXPECT_EQ(store->getInt("totalLevels", 1), 2) << "the run goes on with its values";
    EXPECT_EQ(warnings(log), 1) << "one warning for the whole fault";

    fault.stop();
    EXPECT_FALSE(anyDamagedCopy(dir)) << "a temporary fault is not damage";
    log.clear();
    EXPECT_TRUE(store->setInt("Sound", 1)) << store->problem();
    EXPECT_TRUE(store->problem().empty());
    EXPECT_TRUE(
        log.contains("preferences: " + file.string() + " works again; everything is saved"));
    log.clear();
    EXPECT_TRUE(store->setInt("Sound", 1));
    EXPECT_FALSE(log.containsPart("works again")) << "said once, when it came back";
    store.reset();

    auto nextRun = PreferencesStore::open(file);
    // Cash the run earned from values it could read is kept; cash counted from defaults
    // while the file was out of reach must not replace what the file holds.
    EXPECT_EQ(nextRun->getInt("UserCash"), c.readable ? 5000 : 4500);
    EXPECT_EQ(nextRun->getInt("totalLevels"), 2);
    EXPECT_EQ(nextRun->getInt("Sound"), 1);
    EXPECT_EQ(nextRun->getInt("Music"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TemporaryFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TemporaryFaultAfterACrash, TheFileAloneIsNotReadWhileItsLogHoldsCommits) {
    if (!test::NoFileHandles::available())
        GTEST_SKIP() << test::NoFileHandles::why();
    test::ScratchDir dir{"store"};
    const auto file = dir / "prefs.sqlite";
    PreferencesStore::open(file)->setInt("UserCash", 100);
    // A run killed while its latest writes are still only in the write-ahead log.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::setStderr(false);
        auto store = PreferencesStore::open(file);
        store->setInt("UserCash", 4500);
        const char done = 1;
        if (write(ready[1], &done, 1) != 1)
            _exit(1);
        pause();
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    LogCapture log;
    {
        // One handle: enough for the file, not for the file and its log.
        test::NoFileHandles fault(1);
        auto store = PreferencesStore::open(file);
        fault.stop();
        EXPECT_FALSE(store->readFromDisk()) << "the file alone holds an older value";
        EXPECT_NE(store->getInt("UserCash"), 100);
    }
    EXPECT_EQ(PreferencesStore::open(file)->getInt("UserCash"), 4500);
}

TEST(StoreLock, AWriteWaitsForALockThatIsSoonReleased) {
    test::ScratchDir dir{"store"};
    const auto file = dir / "prefs.sqlite";
    auto store = PreferencesStore::open(file);
    store->setInt("UserCash", 1);
    test::ExclusiveLock lock(file);
    ASSERT_TRUE(lock.locked());
    std::thread release([&lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        lock.stop();
    });

    EXPECT_TRUE(store->setInt("UserCash", 2));
    release.join();
    EXPECT_EQ(PreferencesStore::open(file)->getInt("UserCash"), 2);
}

}  // namespace
}  // namespace stripes
