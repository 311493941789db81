// `stripes prefs`: what a player or tester sees when inspecting and editing saved progress.
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "tests/engine/store/Faults.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

// Runs the `stripes prefs` entry point in-process and checks its exit status, its two output
// streams and the file it leaves behind. The fixture gives the command a scratch folder, and
// successive calls within a test share it, so a value set by one call can be read by the next.
// Status 0 means done, 1 means the key or the store failed, and 2 means the arguments were
// refused. Tests that care about the disk open the store directly instead of asking the command.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class PrefsCommand : public ::testing::Test {
  protected:
    // Captures both streams around a single call. gtest allows one capture per stream at a time,
    // so a test must not start its own around this helper.
    Outcome run(std::vector<std::string> args) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int status = runPrefsCommand(args, dir.path().string());
        std::fflush(stdout);
        std::string out = ::testing::internal::GetCapturedStdout();
        std::string err = ::testing::internal::GetCapturedStderr();
        return {status, out, err};
    }
    // Opens the store anew and bypasses the command, so the result shows what was really saved,
    // not what the command claims.
    std::vector<std::pair<std::string, int>> stored() {
        return PreferencesStore::open(dir / "prefs.sqlite")->all();
    }

    // gtest builds a new fixture object for each test, so values set in one test are not expected
    // in another.
    test::ScratchDir dir{"prefs"};
};

TEST_F(PrefsCommand, SetThenGetAndListShowTheValues) {
    EXPECT_EQ(run({"set", "UserCash", "1500"}).status, 0);
    EXPECT_EQ(run({"set", "CurrentLevel", "-2"}).status, 0);
    // Replaces the 1500 with the largest 32-bit int: the later write wins, and the listing must
    // hold one UserCash row. UserCash was also written before CurrentLevel yet is listed after it,
    // so the listing does not follow the order of writing.
    EXPECT_EQ(run({"set", "UserCash", "2147483647"}).status, 0);

    Outcome got = run({"get", "UserCash"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "2147483647\n");

    Outcome listed = run({"list"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "CurrentLevel -2\nUserCash 2147483647\n");
    EXPECT_EQ(listed.err, "");
}

TEST_F(PrefsCommand, ListOfAFreshStoreIsEmpty) {
    Outcome listed = run({"list"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "");
}

TEST_F(PrefsCommand, GetOfANeverWrittenKeySaysSo) {
    Outcome got = run({"get", "SetHome"});
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.out, "");
    EXPECT_NE(got.err.find("SetHome"), std::string::npos);
}

TEST_F(PrefsCommand, BadInputIsRefusedWithStatusTwoAndChangesNothing) {
    // Covers missing, surplus, empty and non-integer arguments. 2147483648 and -2147483649 lie one
    // step beyond the two ends of a 32-bit int, so they must be refused, not wrapped or clamped.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frob"},
        {"list", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"get", ""},
        {"set", "UserCash"},
        {"set", "UserCash", "lots"},
        {"set", "UserCash", "12x"},
        {"set", "UserCash", ""},
        {"set", "UserCash", "1.5"},
        {"set", "UserCash", "2147483648"},
        {"set", "UserCash", "-2147483649"},
        {"set", "", "1"},
        {"set", "UserCash", "1", "2"},
    };
    for (const auto& args : bad) {
        std::string shown;
        for (const auto& a : args)
            shown += "'" + a + "' ";
        Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 2) << shown;
        EXPECT_EQ(outcome.out, "") << shown;
        EXPECT_NE(outcome.err.find("usage: stripes prefs"), std::string::npos) << shown;
    }
    // Checked once after the loop: a single refused `set` that still wrote would leave a row here.
    EXPECT_TRUE(stored().empty());
}

TEST_F(PrefsCommand, KeysAreShownEscaped) {
    // The key holds an escape byte, a newline and a backslash. Printed raw, it could recolour the
    // terminal or split its row in two; the backslash is doubled so that escaped text stays
    // unambiguous.
    ASSERT_EQ(run({"set", "red\x1b[31m\nline\\", "5"}).status, 0);
    EXPECT_EQ(run({"list"}).out, "red\\x1b[31m\\nline\\\\ 5\n");
    EXPECT_EQ(run({"get", "\x1b]0;title\x07"}).err,
              "stripes prefs: \\x1b]0;title\\x07 was never written\n");
}

// Each failure is one line that says why, with status 1, and the file keeps what it held.
TEST_F(PrefsCommand, SetThatDoesNotReachTheDiskFails) {
    ASSERT_EQ(run({"set", "UserCash", "1"}).status, 0);
    const auto file = dir / "prefs.sqlite";
    struct Case {
        const char* name;
        // The fault sits in a shared_ptr because std::function needs a copyable callable; the
        // returned function keeps it alive until the loop body ends.
        std::function<std::function<void()>()> start;  // returns how the fault ends
    };
    const Case cases[] = {
        {"locked",
         [&] {
             auto lock = std::make_shared<test::ExclusiveLock>(file);
             return [lock] { lock->stop(); };
         }},
        {"read-only",
         [&] {
             auto readOnly = std::make_shared<test::ReadOnlyFile>(file);
             return [readOnly] { readOnly->stop(); };
         }},
    };
    for (const Case& c : cases) {
        auto stop = c.start();
        Outcome outcome = run({"set", "UserCash", "777"});
        // Ends the fault before stored() opens the same file, so the check reads it under normal
        // conditions.
        stop();
        EXPECT_EQ(outcome.status, 1) << c.name;
        EXPECT_TRUE(outcome.err.starts_with("stripes prefs: UserCash was not saved: ")) << c.name;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_EQ(stored(), (std::vector<std::pair<std::string, int>>{{"UserCash", 1}})) << c.name;
    }
}

TEST_F(PrefsCommand, UnreadableStoreFailsWithoutTouchingIt) {
    test::writeText(dir / "file", "x");
    for (const char* verb : {"list", "get"}) {
        ::testing::internal::CaptureStderr();
        std::vector<std::string> args = {verb};
        if (args[0] == "get")
            args.push_back("UserCash");
        // Passes an ordinary file where the data folder belongs, so no store can be opened beneath
        // it. run() is not used because it always passes the scratch folder.
        int status = runPrefsCommand(args, (dir / "file").string());
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << verb;
        EXPECT_TRUE(err.starts_with("stripes prefs: cannot read ")) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_EQ(test::readText(dir / "file"), "x");
}

TEST_F(PrefsCommand, ADamagedFileIsReportedAndMovedAside) {
    // 3000 bytes of 'z' lack the header that a SQLite file starts with. The command still succeeds
    // with an empty list, and the loss is told on stderr only.
    test::writeText(dir / "prefs.sqlite", std::string(3000, 'z'));
    Outcome listed = run({"list"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "");
    EXPECT_NE(listed.err.find("is damaged"), std::string::npos) << listed.err;
    EXPECT_NE(listed.err.find("moved it to"), std::string::npos) << listed.err;
}

}  // namespace
}  // namespace stripes
