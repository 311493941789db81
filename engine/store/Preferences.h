#pragma once
// The game's way to its saved progress: forwards to the PreferencesStore that the running
// World provides (`world.provide<PreferencesStore>(store)`). Without one, values live in memory
// for the rest of the run, with a warning the first time.
#include <string_view>

namespace stripes {

class PreferencesStore;

class Preferences {
  public:
    static int getInt(std::string_view key, int def = 0);
    static void setInt(std::string_view key, int value);

  private:
    static PreferencesStore& store();
};

}  // namespace stripes
