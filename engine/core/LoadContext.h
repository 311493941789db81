#pragma once
// What reading scene data needs: where we are (for the one error message), the objects
// created so far (references are paths, resolved once every object exists) and the world.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace stripes {

using Json = nlohmann::json;

class Object;
class World;

// A scene or template file that cannot be loaded; the message names file, object and field.
class SceneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LoadContext {
  public:
    LoadContext(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    World& world() const { return world_; }
    const std::string& file() const { return file_; }

    // The place that an error message names.
    void at(std::string objectPath, std::string field = {}) {
        objectPath_ = std::move(objectPath);
        field_ = std::move(field);
    }
    void atField(std::string field) { field_ = std::move(field); }
    [[noreturn]] void fail(const std::string& what) const;

    // Roots of the scene being read, for path lookups.
    void addRoot(Object* root) { roots_.push_back(root); }
    const std::vector<Object*>& roots() const { return roots_; }
    Object* find(const std::string& path) const;

    // Resolves a path once every object of the file exists; a dangling path is an error.
    void deferObject(std::string path, std::function<void(Object&)> assign);
    void resolveAll();

  private:
    struct Fixup {
        std::string path, objectPath, field;
        std::function<void(Object&)> assign;
    };
    World& world_;
    std::string file_;
    std::string objectPath_, field_;
    std::vector<Object*> roots_;
    std::vector<Fixup> fixups_;
};

}  // namespace stripes
