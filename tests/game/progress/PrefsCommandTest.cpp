// `stripes prefs`: what a player or tester sees when inspecting and editing saved progress.
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "tests/engine/store/TempDir.h"

namespace stripes {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class PrefsCommand : public ::testing::Test {
  protected:
    Outcome run(std::vector<std::string> args) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int status = runPrefsCommand(args, dir.path().string());
        std::fflush(stdout);
        std::string out = ::testing::internal::GetCapturedStdout();
        std::string err = ::testing::internal::GetCapturedStderr();
        return {status, out, err};
    }
    std::vector<std::pair<std::string, int>> stored() {
        return PreferencesStore::open(dir / "prefs.sqlite")->all();
    }

    test::TempDir dir;
};

TEST_F(PrefsCommand, SetThenGetAndListShowTheValues) {
    EXPECT_EQ(run({"set", "UserCash", "1500"}).status, 0);
    EXPECT_EQ(run({"set", "CurrentLevel", "-2"}).status, 0);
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
    EXPECT_TRUE(stored().empty());
}

TEST_F(PrefsCommand, UnusableDataDirIsBadInput) {
    test::writeBytes(dir / "file", "x");
    ::testing::internal::CaptureStderr();
    int status = runPrefsCommand({"list"}, (dir / "file").string());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("cannot use the store"), std::string::npos);
}

}  // namespace
}  // namespace stripes
