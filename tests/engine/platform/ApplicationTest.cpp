/*
 * Drives an Application over a fresh World and checks what comes out of it: links handed to an
 * opener command or only kept in a list, background changes passed on to behaviours, and platform
 * names that turn back into their kind. Each test makes the World before the Application that
 * takes it, so the World is destroyed last.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

struct PauseProbe : Behaviour {
    std::vector<bool> seen;
    void onApplicationPause(bool paused) override { seen.push_back(paused); }
};

TEST(Application, HostileUrlReachesTheOpenerAsOneArgument) {
    World world;
    const test::ScratchDir scratch("url");
    const auto out = scratch / "opened.txt";
    // The opener writes its last argument verbatim; a shell would have run the `touch`.
    const std::string marker = (scratch / "pwned").string();
    // With `sh -c` the word after the script becomes $0, so "opener" fills that place and the URL
    // added behind it arrives as $1.
    Application app(world, PlatformKind::Desktop, "id",
                    {"/bin/sh", "-c", "printf '%s' \"$1\" > '" + out.string() + "'", "opener"});
    const std::string hostile = "https://x.example/?a=1; touch " + marker + " $(touch " + marker +
                                ") `touch " + marker + "`";
    EXPECT_TRUE(app.openUrl(hostile));
    // The file is read at once, so the test relies on openUrl returning only after the command has
    // finished.
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), hostile);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(Application, HeadlessLinksAreRecordedOnly) {
    World world;
    Application app(world, PlatformKind::Android, "com.example.game");
    EXPECT_TRUE(app.openUrl("market://details?id=com.example.game"));
    ASSERT_EQ(app.openedUrls().size(), 1u);
    EXPECT_TRUE(app.isPhone());
}

TEST(Application, BackgroundAndForegroundReachBehavioursOncePerChange) {
    World world;
    Application app(world, PlatformKind::Desktop, "id");
    Object& o = world.create("o");
    auto& probe = o.add<PauseProbe>();
    world.awaken(o);
    app.setInBackground(true);
    // Setting the state it already has must reach nobody: three calls leave two entries, true then
    // false.
    app.setInBackground(true);
    app.setInBackground(false);
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, false}));
}

TEST(Application, PlatformNames) {
    for (auto kind : {PlatformKind::Desktop, PlatformKind::Android, PlatformKind::IPhone}) {
        EXPECT_EQ(platformFromName(platformName(kind)), kind);
    }
}

}  // namespace
}  // namespace stripes
