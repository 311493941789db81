#pragma once
// Where the game's data lives: scenes, templates, clip tables, settings.
#include <filesystem>
#include <string>
#include <string_view>

namespace stripes {

class Assets {
  public:
    explicit Assets(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(const std::string& relative) const { return root_ / relative; }

    // Whether a name that data gives for a file (a scene, template, table, terrain) stays
    // inside its folder: words separated by '/', none of them "." or "..", nothing absolute.
    static bool isFileName(std::string_view name);
    // `folder`/`name``extension`; a SceneError naming `source` when the name is not a file name.
    static std::filesystem::path file(const std::filesystem::path& folder, const std::string& name,
                                      std::string_view extension, const std::string& source);

    // Where an installed game keeps its data, below the install prefix.
    static constexpr const char* kInstalledAssets = "share/stripes/assets";

    // The data folder: STRIPES_ASSETS if set; else `assets` next to the executable or in the
    // source tree above it, or the data of an installed game; else `configured` (the source
    // tree a build folder elsewhere was made from), when it still holds the data.
    static std::filesystem::path locate(const std::filesystem::path& executable,
                                        const std::filesystem::path& configured = {});

  private:
    std::filesystem::path root_;
};

}  // namespace stripes
