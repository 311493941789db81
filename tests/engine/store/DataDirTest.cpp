// Where saved progress goes when no --data-dir is given.
#include "engine/store/DataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace stripes {
namespace {

// Sets (or unsets) an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the change, because the pointer from getenv
        // may not stay valid after setenv.
        if (const char* old = getenv(name))
            old_ = old;
        // A null value removes the variable, while "" sets it to an empty one; the cases below
        // test both.
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    // Stays empty if the variable was not set, so the destructor unsets it instead of leaving an
    // empty value behind.
    std::optional<std::string> old_;
};

struct DirCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

class DefaultDataDir : public ::testing::TestWithParam<DirCase> {};

TEST_P(DefaultDataDir, FollowsTheBaseDirectoryRules) {
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg);
    ScopedEnv home("HOME", GetParam().home);
    EXPECT_EQ(defaultDataDir(), std::filesystem::path(GetParam().expected));
    EXPECT_EQ(prefsFileIn(defaultDataDir()),
              std::filesystem::path(GetParam().expected) / "prefs.sqlite");
}

// Only an absolute XDG_DATA_HOME counts: "/data" gives "/data/stripes". Unset, empty and relative
// values all fall back to .local/share under HOME.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDataDir,
    ::testing::Values(DirCase{"/data", "/home/p", "/data/stripes"},
                      DirCase{nullptr, "/home/p", "/home/p/.local/share/stripes"},
                      DirCase{"", "/home/p", "/home/p/.local/share/stripes"},
                      DirCase{"relative", "/home/p", "/home/p/.local/share/stripes"}));

}  // namespace
}  // namespace stripes
