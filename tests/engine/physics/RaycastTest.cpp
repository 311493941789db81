// Rays: the first solid collider within the distance, with its object, point, normal and
// distance; triggers and inactive objects let rays through. A ball swept through the scenery
// stops at the first piece within its radius of the way and passes what moves.
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace stripes::test {
namespace {

class RaycastTest : public PhysicsTest {
  protected:
    // The sight rays of a character: 10 units forward, and backward when that misses.
    std::optional<RaycastHit> look(Vec3 from, Vec3 forward) {
        auto hit = physics.raycast(from, forward, 10.f);
        return hit ? hit : physics.raycast(from, -forward, 10.f);
    }
    static std::string nameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->object->name() : "nothing";
    }
};

struct SightCase {
    std::string name;
    std::optional<Vec3> tigerAt;
    std::string seen;
};

class SightRayTest : public RaycastTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightRayTest, ForwardThenBackward) {
    const SightCase& c = GetParam();
    box("Rock", Vec3(8.f, 0.f, 0.f), Vec3(1.f));  // off to the side, never in sight
    if (c.tigerAt)
        bodyBox("Tiger", *c.tigerAt, true);
    EXPECT_EQ(nameOf(look(Vec3(0.f), Vec3(0.f, 0.f, 1.f))), c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SightRayTest,
    ::testing::Values(SightCase{"InFront", Vec3(0.f, 0.f, 5.f), "Tiger"},
                      SightCase{"Behind", Vec3(0.f, 0.f, -5.f), "Tiger"},
                      SightCase{"Nobody", std::nullopt, "nothing"},
                      SightCase{"InFrontBeyondReach", Vec3(0.f, 0.f, 11.f), "nothing"},
                      SightCase{"BehindBeyondReach", Vec3(0.f, 0.f, -11.f), "nothing"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RaycastTest, BehindMissesForwardAndHitsBackward) {
    bodyBox("Tiger", Vec3(0.f, 0.f, -5.f), true);
    EXPECT_FALSE(physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 10.f));
    auto back = physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, -1.f), 10.f);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->object->name(), "Tiger");
    EXPECT_NEAR(back->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(back->point.z, -4.5f, 1e-3f);
    EXPECT_NEAR(back->normal.z, 1.f, 1e-3f);
}

TEST_F(RaycastTest, ReportsTheNearestOfSeveralAndMeasuresInWorldUnits) {
    box("Far", Vec3(0.f, 0.f, 7.f), Vec3(1.f));
    box("Near", Vec3(0.f, 0.f, 3.f), Vec3(1.f));
    // The direction need not be of unit length.
    auto hit = physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, 4.f), 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Near");
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_FALSE(physics.raycast(Vec3(0.f), Vec3(0.f), 10.f));
    EXPECT_FALSE(physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 0.f));
}

TEST_F(RaycastTest, TriggersLetRaysThrough) {
    box("Water", Vec3(0.f, 0.f, 3.f), Vec3(4.f), true);
    box("Deer", Vec3(0.f, 0.f, 8.f), Vec3(1.f));
    auto hit = physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Deer");
}

TEST_F(RaycastTest, InactiveAndDestroyedObjectsLetRaysThrough) {
    Object& near = box("Near", Vec3(0.f, 0.f, 3.f), Vec3(1.f));
    Object& far = box("Far", Vec3(0.f, 0.f, 6.f), Vec3(1.f));
    const Vec3 ahead(0.f, 0.f, 1.f);
    near.setActive(false);
    EXPECT_EQ(nameOf(physics.raycast(Vec3(0.f), ahead, 10.f)), "Far");
    near.setActive(true);
    EXPECT_EQ(nameOf(physics.raycast(Vec3(0.f), ahead, 10.f)), "Near");
    // Destruction waits for the end of the frame; rays ignore the object at once.
    world.destroy(near);
    EXPECT_EQ(nameOf(physics.raycast(Vec3(0.f), ahead, 10.f)), "Far");
    world.destroy(far);
    steps(1);
    EXPECT_FALSE(physics.raycast(Vec3(0.f), ahead, 10.f));
    EXPECT_EQ(physics.colliderCount(), 0u);
}

TEST_F(RaycastTest, NamesTheColliderObjectWithinABody) {
    Object& deer = make("Deer", Vec3(0.f, 0.f, 5.f));
    bodyOn(deer, true);
    boxOn(deer, Vec3(1.f));
    Object& head = make("Head", Vec3(0.f, 2.f, 0.f), &deer);
    boxOn(head, Vec3(1.f));
    world.awaken(deer);
    EXPECT_EQ(nameOf(physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 10.f)), "Deer");
    auto hit = physics.raycast(Vec3(0.f, 2.f, 0.f), Vec3(0.f, 0.f, 1.f), 10.f);
    EXPECT_EQ(nameOf(hit), "Head");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, ShapesTakeTheirObjectsPlaceTurnAndScale) {
    Object& wall = box("Wall", Vec3(0.f, 0.f, 6.f), Vec3(1.f));
    wall.transform().setLocalScale(Vec3(1.f, 1.f, 4.f));  // 4 deep: its face at z = 4
    Object& post = box("Post", Vec3(5.f, 0.f, 0.f), Vec3(1.f, 1.f, 6.f));
    post.transform().setLocalRotation(eulerDegrees(Vec3(0.f, 90.f, 0.f)));  // now 6 along x
    Object& ball = make("Ball", Vec3(-6.f, 0.f, 0.f));
    auto sphere = std::make_unique<SphereCollider>();
    sphere->radius = 1.f;
    sphere->center = Vec3(0.f, 0.f, 1.f);
    attach(ball, std::move(sphere));
    world.awaken(ball);
    steps(1);
    EXPECT_NEAR(physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 10.f)->distance, 4.f, 1e-3f);
    // The turned post reaches from x = 2 to 8 at z = 0, half a unit deep.
    auto post1 = physics.raycast(Vec3(2.5f, 0.f, -5.f), Vec3(0.f, 0.f, 1.f), 10.f);
    EXPECT_EQ(nameOf(post1), "Post");
    EXPECT_NEAR(post1->distance, 4.5f, 1e-3f);
    // The ball's centre is one unit off its object.
    auto b = physics.raycast(Vec3(-6.f, 0.f, -5.f), Vec3(0.f, 0.f, 1.f), 10.f);
    EXPECT_EQ(nameOf(b), "Ball");
    EXPECT_NEAR(b->distance, 5.f, 1e-3f);
    EXPECT_NEAR(b->normal.z, -1.f, 1e-3f) << "the ball's surface faces the ray";
}

TEST_F(RaycastTest, CapsulesAndMeshesAreHit) {
    Object& man = make("Man", Vec3(0.f, 0.f, 5.f));
    auto capsule = std::make_unique<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.f;
    capsule->center = Vec3(0.f, 1.f, 0.f);
    attach(man, std::move(capsule));
    world.awaken(man);
    // A ramp: one triangle rising from y = 0 at z = 0 to y = 2 at z = 4, across x = -2..2.
    Object& ramp = make("Ramp", Vec3(10.f, 0.f, 0.f));
    auto mesh = std::make_unique<MeshCollider>();
    mesh->vertices = {-2.f, 0.f, 0.f, 2.f, 0.f, 0.f, 0.f, 2.f, 4.f};
    mesh->indices = {0, 1, 2};
    attach(ramp, std::move(mesh));
    world.awaken(ramp);

    auto head = physics.raycast(Vec3(0.f, 1.9f, 0.f), Vec3(0.f, 0.f, 1.f), 10.f);
    EXPECT_EQ(nameOf(head), "Man");
    EXPECT_FALSE(physics.raycast(Vec3(0.f, 2.1f, 0.f), Vec3(0.f, 0.f, 1.f), 10.f));
    auto down = physics.raycast(Vec3(10.f, 5.f, 2.f), Vec3(0.f, -1.f, 0.f), 10.f);
    EXPECT_EQ(nameOf(down), "Ramp");
    EXPECT_NEAR(down->point.y, 1.f, 1e-3f);
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotSeeIt) {
    Object& crate = box("Crate", Vec3(0.f), Vec3(2.f));
    Object& ball = make("Ball", Vec3(10.f, 0.f, 0.f));
    auto sphere = std::make_unique<SphereCollider>();
    sphere->radius = 1.f;
    attach(ball, std::move(sphere));
    world.awaken(ball);
    Object& man = make("Man", Vec3(20.f, 0.f, 0.f));
    attach(man, std::make_unique<CapsuleCollider>());
    world.awaken(man);
    box("Wall", Vec3(0.f, 0.f, 5.f), Vec3(40.f, 4.f, 1.f));
    for (Object* o : {&crate, &ball, &man}) {
        auto hit = physics.raycast(o->transform().position(), Vec3(0.f, 0.f, 1.f), 10.f);
        EXPECT_EQ(nameOf(hit), "Wall") << o->name();
    }
}

TEST_F(RaycastTest, StaticCollidersOfObjectsWithBehavioursFollowThemEachStep) {
    // A human walked by its agent: no body, but a behaviour (here the Listener).
    Object& human = make("Human", Vec3(0.f, 0.f, 3.f));
    boxOn(human, Vec3(1.f));
    world.awaken(human);
    human.transform().setPosition(Vec3(0.f, 0.f, 6.f));
    steps(1);
    auto hit = physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 10.f);
    EXPECT_EQ(nameOf(hit), "Human");
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
}

TEST_F(RaycastTest, SceneryMovedWhileInactiveIsFoundAtItsNewPlace) {
    // Plain scenery, without behaviours: it is placed when it enters the world.
    Object& rock = world.create("Rock");
    boxOn(rock, Vec3(1.f));
    world.awaken(rock);
    rock.setActive(false);
    rock.transform().setPosition(Vec3(0.f, 0.f, 4.f));
    rock.setActive(true);
    auto hit = physics.raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 10.f);
    EXPECT_EQ(nameOf(hit), "Rock");
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

TEST_F(RaycastTest, BadMeshDataLeavesTheColliderOutWithAWarning) {
    LogCapture log;
    Object& junk = make("Junk", Vec3(0.f, 0.f, 5.f));
    auto mesh = std::make_unique<MeshCollider>();
    mesh->vertices = {-2.f, 0.f, 0.f, 2.f, 0.f, 0.f, 0.f, 2.f, 4.f};
    mesh->indices = {0, 1, 7};
    attach(junk, std::move(mesh));
    world.awaken(junk);
    EXPECT_EQ(physics.colliderCount(), 0u);
    EXPECT_FALSE(physics.raycast(Vec3(0.f, 0.5f, 0.f), Vec3(0.f, 0.f, 1.f), 10.f));
    EXPECT_TRUE(log.containsPart("\"Junk\" left out: index 7 is not a corner"));
}

// Scenery of every kind the grid keeps (unturned and turned boxes, balls, capsules, a floor
// wider than its cells, triggers), some of it destroyed or switched off this frame: the grid
// answers each random ray as Bullet's walk over every collider does, to the last bit for the
// shapes both test alike.
TEST_F(RaycastTest, TheSceneryGridAgreesWithEveryColliderOnRandomRays) {
    std::mt19937 rng(77u);
    std::uniform_real_distribution<float> across(-20.f, 20.f), size(0.2f, 3.f), unit(0.f, 1.f);
    std::vector<Object*> yard;
    auto scenery = [&](const std::string& name, Vec3 at) -> Object& {
        Object& o = world.create(name);
        o.transform().setLocalPosition(at);
        yard.push_back(&o);
        return o;
    };
    for (int i = 0; i < 120; ++i) {
        const std::string name = "Piece" + std::to_string(i);
        Object& o = scenery(name, Vec3(across(rng), across(rng) * 0.1f, across(rng)));
        switch (i % 5) {
            case 0:
                o.transform().setLocalRotation(eulerDegrees(Vec3(0.f, 360.f * unit(rng), 20.f)));
                [[fallthrough]];
            case 1:
                boxOn(o, Vec3(size(rng), size(rng), size(rng)), i % 23 == 0);
                break;
            case 2: {
                auto ball = std::make_unique<SphereCollider>();
                ball->radius = size(rng) * 0.5f;
                attach(o, std::move(ball));
                break;
            }
            case 3:
                attach(o, std::make_unique<CapsuleCollider>());
                break;
            case 4:
                boxOn(o, Vec3(size(rng)));
                break;
        }
        world.awaken(o);
    }
    boxOn(scenery("Floor", Vec3(0.f, -3.f, 0.f)), Vec3(60.f, 1.f, 60.f));
    world.awaken(*yard.back());
    steps(1);
    auto compare = [&](int rays) {
        int hits = 0;
        for (int i = 0; i < rays; ++i) {
            const Vec3 from(across(rng) * 1.2f, across(rng) * 0.2f, across(rng) * 1.2f);
            const Vec3 way(across(rng), across(rng) * (i % 4 == 0 ? 0.f : 0.3f), across(rng));
            const float reach = 1.f + 40.f * unit(rng);
            const auto grid = physics.raycast(from, way, reach);
            const auto every = physics.raycastEveryCollider(from, way, reach);
            ASSERT_EQ(grid.has_value(), every.has_value()) << "ray " << i;
            if (!grid)
                continue;
            ++hits;
            EXPECT_EQ(grid->distance, every->distance) << "ray " << i;
            // Two pieces may be met at the very same distance; either is the nearest then.
            if (grid->object != every->object)
                continue;
            EXPECT_EQ(grid->normal, every->normal) << "ray " << i << " " << grid->object->name();
            EXPECT_EQ(grid->point, every->point) << "ray " << i;
        }
        EXPECT_GT(hits, rays / 4);
    };
    compare(3000);
    // More turned pieces: the grid is built again, each piece's shape with its own entry.
    for (int i = 0; i < 20; ++i) {
        Object& o = scenery("Late" + std::to_string(i), Vec3(across(rng), 0.f, across(rng)));
        o.transform().setLocalRotation(eulerDegrees(Vec3(0.f, 360.f * unit(rng), 0.f)));
        boxOn(o, Vec3(size(rng), size(rng), size(rng)));
        world.awaken(o);
    }
    compare(1500);
    // Gone for rays at once, though their colliders leave only at the end of the frame.
    for (int i = 0; i < 120; i += 7)
        world.destroy(*yard[i]);
    compare(1500);
    steps(1);
    for (int i = 3; i < 120; i += 11) {
        if (i % 7 != 0)
            yard[i]->setActive(false);
    }
    compare(1500);
}

// The camera's sweep, near the world's origin and far from it: it must search along its own
// way wherever it starts.
class BallCastTest : public RaycastTest, public ::testing::WithParamInterface<Vec3> {};

TEST_P(BallCastTest, StopsAtTheFirstSceneryWithinItsRadiusAndPassesWhatMoves) {
    const Vec3 at = GetParam();
    const Vec3 ahead(0.f, 0.f, 1.f);
    box("Beside", at + Vec3(1.2f, 0.f, 4.f), Vec3(1.f));  // 0.7 off the way: clear of the ball
    bodyBox("Deer", at + Vec3(0.f, 0.f, 3.f), true);      // a body
    box("Water", at + Vec3(0.f, 0.f, 5.f), Vec3(2.f), true);
    box("Rock", at + Vec3(0.6f, 0.f, 8.f), Vec3(1.f));  // 0.1 off the way: in it
    auto hit = physics.sphereCast(at, ahead, 0.3f, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Rock");
    // The ball meets the rock's near face (z 7.5) 0.1 off its middle.
    EXPECT_NEAR(hit->distance, 7.5f - std::sqrt(0.3f * 0.3f - 0.1f * 0.1f), 0.02f);
    EXPECT_FALSE(physics.sphereCast(at, ahead, 0.3f, 7.f)) << "short of it";
    EXPECT_FALSE(physics.sphereCast(at, ahead, 0.05f, 10.f)) << "a thinner ball passes by";
}

INSTANTIATE_TEST_SUITE_P(Places, BallCastTest,
                         ::testing::Values(Vec3(0.f), Vec3(150.f, 20.f, -230.f)));

}  // namespace
}  // namespace stripes::test
