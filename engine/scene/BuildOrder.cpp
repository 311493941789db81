/*
 * Reads the scene names, refusing a bad list as a whole, and turns a name into its position, the
 * build index that loads are requested by.
 */
#include "engine/scene/BuildOrder.h"

#include "engine/core/Assets.h"
#include "engine/core/JsonFile.h"

namespace stripes {

BuildOrder BuildOrder::readFile(const std::string& path) {
    const Json j = readJsonFile(path);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty()) {
        throw SceneError(path + ": field \"scenes\": expected a list of scene names");
    }
    std::vector<std::string> names;
    for (const Json& n : j["scenes"]) {
        if (!n.is_string())
            throw SceneError(path + ": field \"scenes\": expected scene names");
        if (!Assets::isFileName(n.get<std::string>())) {
            throw SceneError(path + ": field \"scenes\": " + n.dump() +
                             " is not a scene name inside the assets folder");
        }
        names.push_back(n.get<std::string>());
    }
    return BuildOrder(std::move(names));
}

// The match is exact, case included, and the search runs from the front: of a name listed twice,
// only the first index is found here.
std::optional<int> BuildOrder::indexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name)
            return int(i);
    }
    return std::nullopt;
}

}  // namespace stripes
