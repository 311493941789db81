#pragma once
// The models and textures the art code makes, by name (a service of the world).
//
// Art code fills it at start-up: add() for each model, setPoser() for each model kind (the
// motion of every clip name, as a function of the clip and how far into it), addTexture()
// for the textures its parts name. The renderer asks posed() each frame for the clip that a
// model's Animator or AnimationPlayer is showing. Headless runs may fill it too: nothing here
// needs a GPU.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Model.h"
#include "engine/render/Pose.h"
#include "engine/ui/Texture.h"

namespace stripes {

class World;

// The pose of `model` at `normalizedTime` (0 to 1, one pass) into `clip`. An unknown clip
// should give the rest pose or something near it; the renderer never checks clip names.
using Poser =
    std::function<Pose(const Model& model, const std::string& clip, float normalizedTime)>;

class ModelLibrary {
  public:
    explicit ModelLibrary(World& world);
    ~ModelLibrary();
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

    // Null in a world without one.
    static ModelLibrary* of(World& world);

    // Adds a model, or replaces the one with the same name.
    void add(Model model);
    // Null for an unknown name. The pointer holds until the model is replaced.
    const Model* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // The motion of every model whose kind is `kind`; replaces an earlier hook.
    void setPoser(const std::string& kind, Poser poser);
    bool hasPoser(std::string_view kind) const;
    // The model's pose for a clip; the rest pose (empty) when its kind has no hook.
    Pose posed(const Model& model, const std::string& clip, float normalizedTime) const;

    // Textures made in code, shared with whoever names them.
    void addTexture(std::shared_ptr<Texture> texture);
    // The library's own texture of that name, else the UI asset library's, else null (the
    // renderer then draws a placeholder coloured from the name).
    std::shared_ptr<Texture> texture(const std::string& name) const;

  private:
    World& world_;
    std::map<std::string, std::unique_ptr<Model>, std::less<>> models_;
    std::map<std::string, Poser, std::less<>> posers_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace stripes
