#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace stripes {
namespace {

// Every collider has the trigger flag of the base class.
template <class T>
TypeBuilder<T> collider(const std::string& name) {
    auto type = TypeRegistry::global().add<T>(name);
    type.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    return type;
}

}  // namespace

void registerPhysicsTypes() {
    TypeRegistry::global()
        .add<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("isKinematic", &RigidBody::isKinematic_)
        .field("useGravity", &RigidBody::useGravity)
        .field("freezeRotation", &RigidBody::freezeRotation);
    collider<BoxCollider>("BoxCollider")
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
    collider<SphereCollider>("SphereCollider")
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
    collider<CapsuleCollider>("CapsuleCollider")
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
    collider<MeshCollider>("MeshCollider")
        .field("vertices", &MeshCollider::vertices)
        .field("indices", &MeshCollider::indices);
    collider<TerrainCollider>("TerrainCollider").field("terrain", &TerrainCollider::terrain);
}

}  // namespace stripes
