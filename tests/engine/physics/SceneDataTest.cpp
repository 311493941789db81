// Bodies and colliders made from scene data through the type table behave as made in code.
#include "engine/core/JsonFile.h"
#include "engine/core/LoadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace stripes::test {
namespace {

// Components are built from a type name and a JSON object, then probed with rays as any other body
// or collider would be. addFromData looks the type up in the table that the constructor fills, so
// registration has to come before it. The test awakens each object only after its components are
// complete, runs the world for a while, and then checks the values that came through by where the
// body stays and where rays meet the shapes.
class SceneDataTest : public PhysicsTest {
  protected:
    SceneDataTest() { registerPhysicsTypes(); }

    // Adds a component of a registered type with fields from JSON, as the scene reader does.
    Component& addFromData(Object& o, const std::string& type, const Json& fields) {
        const TypeInfo* info = TypeRegistry::global().find(type);
        EXPECT_NE(info, nullptr) << type;
        auto c = info->create();
        LoadContext ctx(world, "test.json");
        // The readers fill the component while it is still held here; addComponent then takes it
        // over, and the returned reference is to the component on the object.
        for (auto& [name, value] : fields.items())
            info->fields.at(name).read(*c, value, ctx);
        return o.addComponent(std::move(c));
    }
};

TEST_F(SceneDataTest, EveryColliderKindAndTheBodyReadTheirFields) {
    Object& tiger = make("Tiger", Vec3(0.f, 0.f, 5.f));
    addFromData(
        tiger, "RigidBody",
        {{"mass", 80.0}, {"isKinematic", true}, {"useGravity", false}, {"freezeRotation", true}});
    addFromData(tiger, "CapsuleCollider",
                {{"center", {0, 1, 0}}, {"radius", 0.5}, {"height", 2.0}, {"isTrigger", false}});
    world.awaken(tiger);
    Object& water = make("Water", Vec3(0.f, 0.f, 2.f));
    addFromData(water, "BoxCollider",
                {{"center", {0, 0, 0}}, {"size", {4, 4, 1}}, {"isTrigger", true}});
    world.awaken(water);
    Object& rock = make("Rock", Vec3(0.f, 0.f, -3.f));
    addFromData(rock, "SphereCollider", {{"center", {0, 0, 0}}, {"radius", 1.0}});
    world.awaken(rock);
    Object& ramp = make("Ramp", Vec3(0.f, 0.f, -8.f));
    addFromData(ramp, "MeshCollider",
                {{"vertices", {-2, -2, 0, 2, -2, 0, 0, 2, 0}}, {"indices", {0, 1, 2}}});
    world.awaken(ramp);

    RigidBody& body = *tiger.get<RigidBody>();
    EXPECT_TRUE(body.isKinematic());
    EXPECT_EQ(body.mass, 80.f);
    // Twenty steps of 0.02 make 0.4 seconds, long enough for a body left to gravity to drop
    // visibly, so the exact comparison of positions below is a real test of the flags.
    steps(20);
    EXPECT_EQ(tiger.transform().position(), Vec3(0.f, 0.f, 5.f));  // kinematic: held
    // At height 1 this ray first crosses the water's box, from z = 1.5 to 2.5, so reaching the
    // tiger also shows that the water's isTrigger was read.
    EXPECT_EQ(physics.raycast(Vec3(0.f, 1.f, 0.f), Vec3(0.f, 0.f, 1.f), 10.f)->object, &tiger);
    auto rockHit = physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, -1.f), 10.f);
    EXPECT_EQ(rockHit->object, &rock);
    // The rock's centre is 3 away and its radius is 1, which leaves 2.
    EXPECT_NEAR(rockHit->distance, 2.f, 1e-3f);
    // Starts at z = -5, already past the rock, which ends at z = -4; the ramp's flat triangle
    // stands at z = -8, 3 further on.
    auto rampHit = physics.raycast(Vec3(0.f, 0.f, -5.f), Vec3(0.f, 0.f, -1.f), 10.f);
    EXPECT_EQ(rampHit->object, &ramp);
    EXPECT_NEAR(rampHit->distance, 3.f, 1e-3f);
}

}  // namespace
}  // namespace stripes::test
