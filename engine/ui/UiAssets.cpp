/*
 * Fills two maps of shared textures and materials from JSON lists and answers lookups by name. The
 * constructor offers the object to the world as a service and the destructor withdraws it through
 * the same reference, so the World must outlive it. Names repeated in a file are refused, while
 * add replaces an entry without complaint.
 */
#include "engine/ui/UiAssets.h"

#include "engine/core/JsonFile.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

// The list under `key` in a JSON file; empty when the file does not exist.
Json readList(const std::filesystem::path& file, const char* key) {
    // With the error_code overload exists does not throw; a failed check counts as a missing file
    // and gives an empty list.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return Json::array();
    const Json j = readJsonFile(file);
    if (!j.is_object() || !j.contains(key) || !j[key].is_array()) {
        throw SceneError(file.string() + ": field \"" + key + "\": expected a list");
    }
    return j[key];
}

}  // namespace

UiAssets::UiAssets(World& world) : world_(world) {
    world_.provide<UiAssets>(*this);
}

UiAssets::~UiAssets() {
    world_.withdraw<UiAssets>(*this);
}

void UiAssets::load(const std::filesystem::path& assetsRoot) {
    // Textures go first because loadMaterials resolves each mainTexture against the texture map as
    // it reads.
    loadTextures(assetsRoot / "ui" / "textures.json");
    loadMaterials(assetsRoot / "ui" / "materials.json");
}

void UiAssets::loadTextures(const std::filesystem::path& file) {
    const Json list = readList(file, "textures");
    for (const Json& entry : list) {
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            throw SceneError(file.string() + ": field \"textures\": expected texture names");
        }
        const std::string name = entry.get<std::string>();
        // The test is against the whole map, so a name left by add or by an earlier load counts as
        // a duplicate too.
        if (textures_.count(name)) {
            throw SceneError(file.string() + ": texture \"" + name + "\" is listed twice");
        }
        textures_[name] = std::make_shared<Texture>(name);
    }
}

void UiAssets::loadMaterials(const std::filesystem::path& file) {
    const Json list = readList(file, "materials");
    for (const Json& entry : list) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            throw SceneError(file.string() +
                             ": field \"materials\": each material needs a \"name\" text");
        }
        const std::string name = entry["name"].get<std::string>();
        if (materials_.count(name)) {
            throw SceneError(file.string() + ": material \"" + name + "\" is listed twice");
        }
        std::shared_ptr<Texture> main;
        if (entry.contains("mainTexture") && !entry["mainTexture"].is_null()) {
            const Json& t = entry["mainTexture"];
            // A mainTexture that is not text becomes null here and fails like an unknown name. An
            // absent or null one skips this block, and the material is made without a texture.
            main = t.is_string() ? texture(t.get<std::string>()) : nullptr;
            if (!main) {
                throw SceneError(file.string() + ": material \"" + name +
                                 "\": field \"mainTexture\": unknown texture " + t.dump());
            }
        }
        materials_[name] = std::make_shared<Material>(name, main);
    }
}

std::shared_ptr<Texture> UiAssets::texture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> UiAssets::material(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

std::vector<std::string> UiAssets::textureNames() const {
    std::vector<std::string> names;
    for (const auto& [name, texture] : textures_)
        names.push_back(name);
    return names;
}

void UiAssets::add(std::shared_ptr<Texture> texture) {
    // Null is ignored. std::move is only a cast, so name() is still read for the key before the
    // assignment empties the pointer.
    if (texture)
        textures_[texture->name()] = std::move(texture);
}

void UiAssets::add(std::shared_ptr<Material> material) {
    if (material)
        materials_[material->name()] = std::move(material);
}

}  // namespace stripes
