#pragma once
// A scene object: name, tag, layer, activation, transform, components and children.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace stripes {

class World;

class alignas(64) Object {
  public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Object* parent() const { return parent_; }
    // Re-parents the object; by default it keeps its place in the world.
    void setParent(Object* parent, bool keepWorldPlace = true);
    size_t childCount() const { return children_.size(); }
    Object* child(size_t index) const;               // null past the end
    Object* findChild(std::string_view name) const;  // a direct child by name
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object& root();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T>
    T* get() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        return out;
    }
    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World& world() const { return world_; }
    Ref<Object> ref() { return Ref<Object>(this, token_); }
    const std::shared_ptr<LifeToken>& token() const { return token_; }
    bool destroyed() const { return destroyed_; }
    bool awake() const { return awake_; }
    int scene() const;  // the scene the object's root belongs to; 0 means kept across loads

    // "Root/Child/Grandchild", for messages and the inspector.
    std::string path() const;

  private:
    friend class World;

    // What every frame's walks read (the world, the flags, the place) comes first, in one
    // cache line of its own; names and lists after.
    World& world_;
    Object* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool awake_ = false;
    // The token's flag, kept here too: walks over every behaviour read the object's own line,
    // not the token's block elsewhere in memory.
    bool destroyed_ = false;
    int layer_ = 0;
    Transform transform_;
    int scene_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

}  // namespace stripes
