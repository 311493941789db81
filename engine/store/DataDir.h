#pragma once
// Where the player's saved progress lives on a desktop.
#include <filesystem>
#include <string_view>

namespace stripes {

inline constexpr std::string_view kPrefsFileName = "prefs.sqlite";

// $XDG_DATA_HOME/stripes, else $HOME/.local/share/stripes.
std::filesystem::path defaultDataDir();

// The preferences file inside a data directory.
std::filesystem::path prefsFileIn(const std::filesystem::path& dataDir);

}  // namespace stripes
