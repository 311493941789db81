// A closed window leaves the display's and the GL driver's libraries loaded, and a window
// opened after it still works on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/LoadedLibraries.h"
#include "engine/platform/Window.h"

namespace stripes {
namespace {

WindowOptions small() {
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.vsync = false;
    return options;
}

TEST(WindowLibraries, WhatAWindowLoadedStaysAfterItClosesAndServesTheNext) {
    World world;
    // Taken before this test opens a window, so libraries the process already had are not counted
    // as the window's.
    const std::set<std::string> before = loadedLibraries();
    std::set<std::string> withWindow;
    try {
        // The window closes at the end of this block, so its libraries are listed inside it and
        // kept in a set declared outside.
        Window window(world, small());
        withWindow = loadedLibraries();
    } catch (const WindowError& e) {
        GTEST_SKIP() << "no display: " << e.what();
    }
    const std::set<std::string> after = loadedLibraries();
    std::vector<std::string> loaded, unloaded;
    for (const std::string& path : withWindow) {
        if (before.contains(path))
            continue;
        loaded.push_back(path);
        if (!after.contains(path))
            unloaded.push_back(path);
    }
    // Without this the check below could pass on an empty list, having compared nothing.
    ASSERT_FALSE(loaded.empty()) << "the window loaded no library of its own";
    EXPECT_EQ(unloaded, std::vector<std::string>{});

    Window next(world, small());
    // Whole sets are compared, so a library that went missing fails here as much as a newly loaded
    // one.
    EXPECT_EQ(loadedLibraries(), withWindow) << "the next window loads nothing again";
}

}  // namespace
}  // namespace stripes
