#pragma once
// A material by name. Everyone who names a material shares the one instance, so switching its
// main texture at run time (the tiger body) shows on every object that uses it.
#include <memory>
#include <string>

#include "engine/ui/Texture.h"

namespace stripes {

class Material {
  public:
    explicit Material(std::string name, std::shared_ptr<Texture> mainTexture = nullptr)
        : name_(std::move(name)), mainTexture_(std::move(mainTexture)) {}

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

  private:
    std::string name_;
    std::shared_ptr<Texture> mainTexture_;
};

}  // namespace stripes
