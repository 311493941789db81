#pragma once
// The scenes of the game in build order, read from scenes/build.json:
//   { "scenes": ["MainMenu", "LevelSelection", ...] }
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stripes {

class BuildOrder {
  public:
    BuildOrder() = default;
    explicit BuildOrder(std::vector<std::string> names) : names_(std::move(names)) {}
    static BuildOrder readFile(const std::string& path);  // SceneError on bad data

    size_t size() const { return names_.size(); }
    const std::string& name(size_t index) const { return names_.at(index); }
    std::optional<int> indexOf(std::string_view name) const;

  private:
    std::vector<std::string> names_;
};

}  // namespace stripes
