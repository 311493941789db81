#pragma once
// Links the menus open: a URL as it is, or one kept in the settings under a key. Without the
// application service or the setting, the link is logged as not opened.
#include <string>
#include <string_view>

namespace stripes {

class World;

class Links {
  public:
    static void open(World& world, const std::string& url);
    static void openSetting(World& world, std::string_view key);
};

}  // namespace stripes
