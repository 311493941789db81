#pragma once
// Reads what a scene file says about the ground: TerrainCollider height fields are walkable,
// BoxColliders of objects without a RigidBody (static scenery) are obstacles, triggers are not.
// Inactive objects and disabled components are left out, as they are in the running game.
// The bake tool reads scenes through it, and so does the game when a scene's asset is refused.
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/nav/NavGeometry.h"

namespace stripes {

// A scene or terrain file that cannot be baked; the message names the file and the place.
class BakeInputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SceneGeometry {
  public:
    // `assetsRoot` holds terrain/<name>.json.
    SceneGeometry(std::string sceneFile, std::filesystem::path assetsRoot);

    NavGeometry read(const std::string& sceneText);

  private:
    using Json = nlohmann::json;
    void readObject(const Json& desc, const Mat4& parentWorld, const std::string& parentPath);
    void readComponents(const Json& list, const Mat4& world, const std::string& path);
    void addTerrain(const std::string& name, const Vec3& origin, const std::string& path);
    void addBox(const Json& box, const Mat4& world, const std::string& path);
    Vec3 vec3(const Json& desc, const char* key, const Vec3& fallback, const std::string& path,
              const std::string& field) const;
    [[noreturn]] void fail(const std::string& path, const std::string& field,
                           const std::string& what) const;

    std::string file_;
    std::filesystem::path assets_;
    NavGeometry geometry_;
};

}  // namespace stripes
