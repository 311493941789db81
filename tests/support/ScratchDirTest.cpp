// Scratch folders: each one new, and gone with all it holds when its owner goes, whatever
// the way out.
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstring>
#include <stdexcept>

namespace stripes::test {
namespace {

namespace fs = std::filesystem;

TEST(ScratchDir, EachIsANewEmptyFolderNamedForItsUse) {
    const ScratchDir a("probe"), b("probe");
    const ScratchDir inside("probe", a);
    EXPECT_NE(a.path(), b.path());
    for (const ScratchDir* dir : {&a, &b}) {
        EXPECT_EQ(dir->path().parent_path(), fs::temp_directory_path());
        EXPECT_TRUE(dir->path().filename().string().starts_with("stripes-probe-"));
    }
    EXPECT_EQ(inside.path().parent_path(), a.path());
    EXPECT_TRUE(fs::is_directory(b));
    EXPECT_TRUE(fs::is_empty(b));
}

TEST(ScratchDir, GoesWithEverythingInItAlsoWhenATestThrows) {
    fs::path was;
    try {
        const ScratchDir dir("probe");
        was = dir;
        dir.write("a/b/file.txt", "text");
        fs::create_directories(dir / "empty" / "deeper");
        EXPECT_EQ(readText(dir / "a/b/file.txt"), "text");
        throw std::runtime_error("a failed check");
    } catch (const std::runtime_error&) {
    }
    ASSERT_FALSE(was.empty());
    EXPECT_FALSE(fs::exists(was));
}

// A folder that cannot be removed (here a mount point) is left behind without a throw, which
// from a destructor would end the whole run.
TEST(ScratchDir, AFolderThatCannotBeRemovedIsLeftQuietly) {
    const ScratchDir outer("probe");
    fs::path busy;
    {
        const ScratchDir dir("probe", outer);
        busy = dir / "mounted";
        fs::create_directories(busy);
        if (mount("tmpfs", busy.c_str(), "tmpfs", 0, "size=16k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    }
    EXPECT_TRUE(fs::exists(busy));
    umount2(busy.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace stripes::test
