#pragma once
// Where the game's data lives: scenes, templates, clip tables, settings.
#include <filesystem>
#include <string>

namespace stripes {

class Assets {
  public:
    explicit Assets(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(const std::string& relative) const { return root_ / relative; }

    // The data folder: STRIPES_ASSETS if set, else `assets` next to the executable or in the
    // source tree above it.
    static std::filesystem::path locate(const std::filesystem::path& executable);

  private:
    std::filesystem::path root_;
};

}  // namespace stripes
