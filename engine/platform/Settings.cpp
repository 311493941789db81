/*
 * Loads a flat JSON object of strings into a map and answers lookups from it, a missing key giving
 * nullopt or the caller's fallback.
 */
#include "engine/platform/Settings.h"

#include "engine/core/JsonFile.h"
#include "engine/core/World.h"

namespace stripes {

Settings Settings::readFile(const std::string& path) {
    const Json j = readJsonFile(path);
    if (!j.is_object())
        throw SceneError(path + ": settings are one JSON object of texts");
    Settings s;
    for (auto& [key, value] : j.items()) {
        if (!value.is_string())
            throw SceneError(path + ": field \"" + key + "\": expected a text");
        s.values_[key] = value.get<std::string>();
    }
    return s;
}

std::optional<std::string> Settings::get(std::string_view key) const {
    // The map's std::less<> allows this lookup without building a std::string.
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::string Settings::getOr(std::string_view key, std::string fallback) const {
    auto v = get(key);
    return v ? *v : fallback;
}

const Settings& Settings::of(World& world) {
    // One shared empty object, so the returned reference stays valid in a world without settings.
    static const Settings empty;
    const Settings* s = world.service<Settings>();
    return s ? *s : empty;
}

}  // namespace stripes
