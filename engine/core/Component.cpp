/*
 * Answers most of a component's questions through its owning object, so the owner, null at first,
 * must be set before they are asked.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace stripes {

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
Ref<Object> Component::objectRef() const {
    return owner_->ref();
}
const std::shared_ptr<LifeToken>& Component::token() const {
    return owner_->token();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on)
        return;
    // The flag is not written here: the world makes the change, and setting the current value
    // again never reaches it.
    owner_->world().setComponentEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy() && !owner_->destroyed();
}

const TypeInfo* Component::typeInfo() const {
    // Dereferencing gives typeid the derived class, so a call through a Component reference still
    // finds the real type.
    return TypeRegistry::global().find(typeid(*this));
}

}  // namespace stripes
