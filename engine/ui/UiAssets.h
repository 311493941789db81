#pragma once
// The library of named textures and materials (a service). It reads ui/textures.json and
// ui/materials.json under the assets folder:
//
//   textures.json:  { "textures": [ "TigerBody1", "TigerBody2" ] }
//   materials.json: { "materials": [ { "name": "dogbody", "mainTexture": "TigerBody1" } ] }
//
// Scene fields of texture or material kind name an entry; an unknown name fails the load.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Material.h"
#include "engine/ui/Texture.h"

namespace stripes {

class World;

class UiAssets {
  public:
    explicit UiAssets(World& world);
    ~UiAssets();
    UiAssets(const UiAssets&) = delete;
    UiAssets& operator=(const UiAssets&) = delete;

    // Reads the two lists under `assetsRoot`/ui. A missing file is an empty list; a bad one
    // (not JSON, wrong shape, a material naming an unknown texture) is a SceneError naming
    // the file.
    void load(const std::filesystem::path& assetsRoot);

    // Null for an unknown name.
    std::shared_ptr<Texture> texture(const std::string& name) const;
    std::shared_ptr<Material> material(const std::string& name) const;
    // Every texture name, in name order (the art code paints those that have no pixels).
    std::vector<std::string> textureNames() const;
    // Adds (or replaces) an entry made in code.
    void add(std::shared_ptr<Texture> texture);
    void add(std::shared_ptr<Material> material);

  private:
    void loadTextures(const std::filesystem::path& file);
    void loadMaterials(const std::filesystem::path& file);

    World& world_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace stripes
