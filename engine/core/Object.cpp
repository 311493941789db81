/*
 * Keeps the object tree: each object is owned by its parent's child list or, without a parent, by
 * the world's root list. Moving an object hands that ownership from one list to the other. Changes
 * to activation, components and parent are passed on to the world, after the object's own fields
 * are set.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace stripes {

Object::Object(World& world, std::string name)
    : world_(world), transform_(*this), name_(std::move(name)) {
}

Object::~Object() = default;

void Object::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    world_.refreshActivation(*this);
}

Object* Object::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Among children of the same name, the first in the list wins.
Object* Object::findChild(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name)
            return c.get();
    }
    return nullptr;
}

Object& Object::root() {
    Object* at = this;
    while (at->parent_)
        at = at->parent_;
    return *at;
}

// Only the root's scene_ counts; the value stored in a child may be out of date.
int Object::scene() const {
    const Object* at = this;
    while (at->parent_)
        at = at->parent_;
    return at->scene_;
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& Object::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before the world hears of the component, so whatever the world does with it
    // can already reach its object.
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_.componentAdded(*this, c);
    return c;
}

void Object::setParent(Object* parent, bool keepWorldPlace) {
    if (parent == parent_)
        return;
    // Read before the parent changes, because the same local values would give another place under
    // the new parent.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    // Owns the object while it is in neither list; without it, erasing the list entry would
    // destroy this.
    std::unique_ptr<Object> self;
    auto take = [&](std::vector<std::unique_ptr<Object>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                list.erase(it);
                return;
            }
        }
    };
    if (parent_) {
        take(parent_->children_);
    } else {
        take(world_.roots_);
    }
    if (!self)
        return;
    // Has to come before parent_ changes, as scene() climbs through the old parent. An object that
    // becomes a root thus stays in the scene it came from.
    scene_ = scene();
    parent_ = parent;
    transform_.touch();
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        world_.roots_.push_back(std::move(self));
    }
    if (keepWorldPlace) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    world_.refreshActivation(*this);
}

}  // namespace stripes
