#pragma once
// Scene loads asked by the menu screens, by name or relative to the loaded scene's build
// index. A world without a scene manager logs the request instead.
#include <string>

namespace stripes {

class World;

class ScreenLoad {
  public:
    static void byName(World& world, const std::string& name);
    // The scene `offset` places after (or before) the loaded one in build order.
    static void relative(World& world, int offset);
    // Reads that scene ahead while a loading screen shows, so that its load stalls no frame.
    static void prepareRelative(World& world, int offset);
};

}  // namespace stripes
