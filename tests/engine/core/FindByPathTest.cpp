/*
 * Checks lookup of an object by a slash-separated path that must begin at a root of the world.
 */
#include "tests/engine/core/CoreWorld.h"

namespace stripes::test {
namespace {

using FindByPath = CoreWorld;

TEST_F(FindByPath, WalksFromTheRootsActiveOrNot) {
    Object& canvas = world.create("Canvas");
    Object& menu = world.create("Menu", &canvas);
    Object& play = world.create("Play", &menu);
    menu.setActive(false);
    world.awaken(canvas);
    struct Case {
        const char* path;
        Object* found;
    };
    // Menu is inactive, yet Play is found below it. "Menu/Play" fails because Menu is no root, and
    // one trailing slash changes nothing.
    for (Case c :
         {Case{"Canvas", &canvas}, Case{"Canvas/Menu/Play", &play}, Case{"Canvas/Menu", &menu},
          Case{"Canvas/Nope", nullptr}, Case{"Menu/Play", nullptr}, Case{"", nullptr},
          Case{"Canvas/Menu/Play/", &play}}) {
        EXPECT_EQ(world.findByPath(c.path), c.found) << c.path;
    }
    world.destroy(play);
    EXPECT_EQ(world.findByPath("Canvas/Menu/Play"), nullptr) << "destroyed objects are gone";
}

}  // namespace
}  // namespace stripes::test
