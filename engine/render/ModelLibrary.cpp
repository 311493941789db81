/*
 * Keeps models, pose hooks and textures in maps by name and answers lookups from them. Being a
 * service of the world from construction to destruction, it is reached through of().
 */
#include "engine/render/ModelLibrary.h"

#include "engine/core/World.h"
#include "engine/ui/UiAssets.h"

namespace stripes {

ModelLibrary::ModelLibrary(World& world) : world_(world) {
    world_.provide<ModelLibrary>(*this);
}

ModelLibrary::~ModelLibrary() {
    world_.withdraw<ModelLibrary>(*this);
}

ModelLibrary* ModelLibrary::of(World& world) {
    return world.service<ModelLibrary>();
}

void ModelLibrary::add(Model model) {
    // Copied before the move below, which would take the name away with the model.
    std::string name = model.name;
    // Replacing frees the old model, so pointers find() gave for that name dangle; those to other
    // models stay good.
    models_[std::move(name)] = std::make_unique<Model>(std::move(model));
}

const Model* ModelLibrary::find(std::string_view name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : it->second.get();
}

// In sorted order, as the map keeps them.
std::vector<std::string> ModelLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, model] : models_)
        out.push_back(name);
    return out;
}

void ModelLibrary::setPoser(const std::string& kind, Poser poser) {
    posers_[kind] = std::move(poser);
}

bool ModelLibrary::hasPoser(std::string_view kind) const {
    return posers_.find(kind) != posers_.end();
}

Pose ModelLibrary::posed(const Model& model, const std::string& clip, float normalizedTime) const {
    auto it = posers_.find(model.kind);
    // An empty kind rests even if a hook was set under the empty name; a hook that holds no
    // function is skipped, as calling it would throw.
    if (model.kind.empty() || it == posers_.end() || !it->second)
        return {};
    return it->second(model, clip, normalizedTime);
}

void ModelLibrary::addTexture(std::shared_ptr<Texture> texture) {
    if (!texture)
        return;
    std::string name = texture->name();
    textures_[std::move(name)] = std::move(texture);
}

std::shared_ptr<Texture> ModelLibrary::texture(const std::string& name) const {
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second;
    if (const UiAssets* ui = world_.service<UiAssets>())
        return ui->texture(name);
    return nullptr;
}

}  // namespace stripes
