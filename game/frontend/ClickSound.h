#pragma once
// The menus' button click: the audio source of the active object named "buttonclick", found
// at each click and played from its beginning.
namespace stripes {

class World;

class ClickSound {
  public:
    static void play(World& world);
};

}  // namespace stripes
