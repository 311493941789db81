/*
 * Checks which strings Assets::isFileName accepts as a name below the assets folder, and the
 * message Assets::file throws with when it refuses one.
 */
#include "engine/core/Assets.h"

#include <gtest/gtest.h>

#include "tests/support/LoadError.h"

namespace stripes::test {
namespace {

TEST(AssetNames, StayInsideTheirFolder) {
    for (const char* name : {"MainMenu", "levels/Level1", "Meat", "a.b"})
        EXPECT_TRUE(Assets::isFileName(name)) << name;
    for (const char* name : {"", "../../outside/evil", "..", ".", "/etc/passwd", "a//b", "a/",
                             "a/../../b", "a\\..\\b", "c:evil"}) {
        EXPECT_FALSE(Assets::isFileName(name)) << name;
    }
    // The explicit length keeps the null character inside the view; built from the bare literal,
    // it would end at "a".
    EXPECT_FALSE(Assets::isFileName(std::string_view("a\0b", 3)));
    EXPECT_EQ(loadError([] { Assets::file("scenes", "../x", ".json", "scene"); }),
              "scene: \"../x\" is not a file name inside the assets folder");
}

}  // namespace
}  // namespace stripes::test
