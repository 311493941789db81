#pragma once
// Registers the physics components that scene data may name: RigidBody, BoxCollider,
// SphereCollider, CapsuleCollider, MeshCollider, TerrainCollider. Safe to call more than once.
namespace stripes {

void registerPhysicsTypes();

}  // namespace stripes
