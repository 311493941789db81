// `stripes prefs set` while the game runs: the game sees the new value before it next changes
// it, instead of writing its own older copy over it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

// Another process writes one value and exits.
void writeElsewhere(const std::filesystem::path& file, const char* key, int value) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::setStderr(false);
        _exit(PreferencesStore::open(file)->setInt(key, value) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(SharedFile, AReadModifyWriteStartsFromAnotherProcessesWrite) {
    test::ScratchDir dir{"store"};
    const auto file = dir / "prefs.sqlite";
    auto game = PreferencesStore::open(file);
    game->setInt("Music", 1);
    EXPECT_EQ(game->getInt("UserCash"), 0);

    writeElsewhere(file, "UserCash", 777);
    writeElsewhere(file, "Bus3Status", 1);
    writeElsewhere(file, "Music", 0);  // switched off from outside after the game saved it

    // A level completed: the reward goes onto the cash set from outside.
    game->setInt("UserCash", game->getInt("UserCash") + 500);
    EXPECT_EQ(game->getInt("Bus3Status"), 1);
    EXPECT_EQ(game->getInt("Music"), 0);
    game.reset();

    const std::vector<std::pair<std::string, int>> expected = {
        {"Bus3Status", 1}, {"Music", 0}, {"UserCash", 1277}};
    EXPECT_EQ(PreferencesStore::open(file)->all(), expected);
}

}  // namespace
}  // namespace stripes
