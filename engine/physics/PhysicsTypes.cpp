/*
 * Describes the rigid body and the collider components to the global TypeRegistry, each under its
 * own string.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace stripes {

void registerPhysicsTypes() {
    auto& types = TypeRegistry::global();
    // The name is a string apart from the class, so renaming the class alone leaves the registered
    // name unchanged.
    types.describe<RigidBody>("RigidBody");
    types.describe<BoxCollider>("BoxCollider");
    types.describe<SphereCollider>("SphereCollider");
    types.describe<CapsuleCollider>("CapsuleCollider");
    types.describe<MeshCollider>("MeshCollider");
    types.describe<TerrainCollider>("TerrainCollider");
}

}  // namespace stripes
