/*
 * Turns plain corner and triangle lists into a Bullet collision shape. buildShape has meshProblem
 * check the lists, scales a copy of the corners, and makes either a hull or a triangle tree from
 * it. A result without a shape means failure, and PhysicsWorld then leaves the collider out.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"

namespace stripes {
namespace {

// What is wrong with the triangles, or empty when they are fine.
std::string meshProblem(const std::vector<float>& vertices, const std::vector<int>& indices) {
    if (vertices.empty() || vertices.size() % 3 != 0)
        return "vertices must hold x, y, z of at least one corner";
    if (indices.empty() || indices.size() % 3 != 0)
        return "indices must hold three corners per triangle";
    const int corners = int(vertices.size() / 3);
    // The indices later address the corner array directly, so each is checked here: nine floats
    // make three corners, and index 3 is refused.
    for (int i : indices) {
        if (i < 0 || i >= corners)
            return "index " + std::to_string(i) + " is not a corner";
    }
    return {};
}

}  // namespace

ColliderShape MeshCollider::buildShape(const Vec3& scale, bool onBody) const {
    ColliderShape out;
    if (auto problem = meshProblem(vertices, indices); !problem.empty()) {
        Log::warn("MeshCollider on \"" + object().path() + "\" left out: " + problem);
        return out;
    }
    // The scale is baked into a copy, so `vertices` stays as authored and a new scale needs a new
    // shape.
    auto points = std::make_shared<std::vector<float>>(vertices);
    for (size_t i = 0; i < points->size(); ++i)
        (*points)[i] *= scale[int(i % 3)];
    if (onBody) {
        // Bullet moves only convex shapes well; a moving mesh collides as its hull.
        out.shape = std::make_unique<btConvexHullShape>(points->data(), int(points->size() / 3),
                                                        int(3 * sizeof(float)));
        // The hull shape copies its points, so the buffer may go when this returns.
        return out;
    }
    auto corners = std::make_shared<std::vector<int>>(indices);
    auto array = std::make_shared<btTriangleIndexVertexArray>(
        int(corners->size() / 3), corners->data(), int(3 * sizeof(int)), int(points->size() / 3),
        points->data(), int(3 * sizeof(float)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    // The triangle shape and its array only point at these buffers, so they must live as long as
    // the shape does.
    out.keepAlive = {points, corners, array};
    return out;
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& type) {
    type.field("isTrigger", &Collider::isTrigger)
        .field("vertices", &MeshCollider::vertices)
        .field("indices", &MeshCollider::indices);
}

}  // namespace stripes
