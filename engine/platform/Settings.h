#pragma once
// The game's settings (store links, ad keys and unit ids), read from settings.json:
//   { "MoreAppsUrl": "...", "PrivacyPolicyUrl": "...", "appKey": "...", ... }
// No key or id is written into code.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace stripes {

class World;

class Settings {
  public:
    Settings() = default;
    explicit Settings(std::map<std::string, std::string, std::less<>> values)
        : values_(std::move(values)) {}
    // Every value must be a text; a bad file is a SceneError naming the file and the key.
    static Settings readFile(const std::string& path);

    std::optional<std::string> get(std::string_view key) const;
    std::string getOr(std::string_view key, std::string fallback) const;
    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

    // The settings provided to the running world, or empty ones.
    static const Settings& of(World& world);

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace stripes
