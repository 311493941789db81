// The trees' crowns as they are drawn, in the gameplay world as shipped: every pine's and
// broadleaf's leaves lie in the volumes the follow camera keeps out of; walking among trees and
// along the world's edge the camera keeps the leaves out of its view of the tiger, without
// flicking in and out as the tiger passes trunk after trunk; and those volumes are nothing the
// tiger or a sight line meets.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/gameplay/FollowCamera.h"
#include "engine/gameplay/GameplaySystem.h"
#include "engine/gameplay/ViewBlocker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "game/art/ArtNames.h"
#include "tests/support/GameRun.h"
#include "tests/support/ModelParts.h"

namespace stripes::test {
namespace {

struct Triangle {
    Vec3 a, b, c;
};

// The crown's triangles of a tree as drawn, where they stand in the world.
std::vector<Triangle> leavesOf(const ModelRenderer& tree, const ModelLibrary& library) {
    std::vector<Triangle> out;
    const Model* model = library.find(tree.model);
    if (!model)
        return out;
    forEachPart(
        model->parts, tree.transform().worldMatrix(), [&](const ModelPart& p, const Mat4& m) {
            if (p.name != art::part::crown || !p.mesh)
                return;
            const auto& v = p.mesh->positions;
            const auto& i = p.mesh->indices;
            for (size_t k = 0; k + 2 < i.size(); k += 3) {
                out.push_back({Vec3(m * Vec4(v[i[k]], 1.f)), Vec3(m * Vec4(v[i[k + 1]], 1.f)),
                               Vec3(m * Vec4(v[i[k + 2]], 1.f))});
            }
        });
    return out;
}

std::vector<ModelRenderer*> trees(GameRun& game) {
    std::vector<ModelRenderer*> out;
    for (ModelRenderer* r : game.every<ModelRenderer>()) {
        if (r->model.rfind("tree_", 0) == 0 && r->object().activeInHierarchy())
            out.push_back(r);
    }
    return out;
}

// How far from `a` the straight line toward `b` goes through the triangle, if it does.
std::optional<float> crossing(Vec3 a, Vec3 b, const Triangle& t) {
    const Vec3 d = b - a, e1 = t.b - t.a, e2 = t.c - t.a;
    const Vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f)
        return std::nullopt;
    const Vec3 s = a - t.a;
    const float u = glm::dot(s, p) / det;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) / det;
    const float along = glm::dot(e2, q) / det;
    if (u < 0.f || v < 0.f || u + v > 1.f || along < 0.f || along > 1.f)
        return std::nullopt;
    return along * glm::length(d);
}

// Leaves within this of the tiger's middle are leaves it stands in: the camera, which comes
// no nearer than a metre, cannot look past those.
constexpr float kAmongLeaves = 1.2f;

struct Route {
    const char* name;
    Vec3 from, heading;
    float seconds;
    int pullIns;  // at most: the trees and rocks passed close by
};

struct Walk {
    int hidden = 0;       // frames with leaves between the camera and the tiger
    int pullIns = 0;      // times the camera came in by more than half a metre after easing out
    float jumpOut = 0.f;  // the farthest it went out in one frame
    float covered = 0.f;  // how far the tiger went
};

class TreeCrownView : public ::testing::TestWithParam<Route> {
  protected:
    void SetUp() override { game.startLevel(1); }

    Walk walk(bool crownsSeen) {
        const Route& r = GetParam();
        for (ViewBlocker* b : game.every<ViewBlocker>())
            b->setEnabled(crownsSeen);
        Object& tiger = game.at("Tiger");
        game.driver().standStill();
        const auto ground = PhysicsWorld::of(game.world())
                                ->raycast(Vec3(r.from.x, 60.f, r.from.z), Vec3(0, -1, 0), 100.f);
        tiger.transform().setPosition(Vec3(r.from.x, ground->point.y + 0.1f, r.from.z));
        tiger.transform().setRotation(glm::quatLookAtLH(glm::normalize(r.heading), Vec3(0, 1, 0)));
        tiger.get<RigidBody>()->setVelocity(Vec3(0.f));
        game.run(1.f);  // the camera settles behind

        std::vector<Triangle> leaves;
        const ModelLibrary& library = *ModelLibrary::of(game.world());
        for (ModelRenderer* t : trees(game)) {
            if (glm::distance(t->transform().position(), r.from) < 20.f + 8.f * r.seconds) {
                for (const Triangle& l : leavesOf(*t, library))
                    leaves.push_back(l);
            }
        }
        const FollowCamera& camera = *GameplaySystem::of(game.world())->camera();
        const Vec3 start = tiger.transform().position();
        Walk w;
        float last = -1.f, peak = 0.f;
        bool easingOut = false;
        game.runUntil(
            [&] {
                game.driver().steer(r.heading);
                const Vec3 eye = camera.transform().position();
                const Vec3 middle = tiger.transform().position() + Vec3(0, camera.lookAtHeight, 0);
                for (const Triangle& l : leaves) {
                    if (auto at = crossing(middle, eye, l); at && *at > kAmongLeaves) {
                        ++w.hidden;
                        break;
                    }
                }
                const float d = glm::distance(eye, middle);
                if (last >= 0.f) {
                    w.jumpOut = std::max(w.jumpOut, d - last);
                    if (d > last + 1e-3f) {
                        easingOut = true;
                        peak = d;
                    } else if (easingOut && d < peak - 0.5f) {
                        ++w.pullIns;
                        easingOut = false;
                    }
                }
                last = d;
                return false;
            },
            r.seconds);
        w.covered = glm::distance(tiger.transform().position(), start);
        return w;
    }

    GameRun game;
};

TEST_P(TreeCrownView, LeavesNeverHideTheTigerAndTheCameraDoesNotPump) {
    const Walk before = walk(false);
    ASSERT_GT(before.hidden, 10) << "a walk where the trees' leaves hide the tiger from a "
                                    "camera that sees only their trunks";
    const Walk after = walk(true);
    EXPECT_EQ(after.hidden, 0) << "frames with leaves between the camera and the tiger";
    EXPECT_LE(after.pullIns, GetParam().pullIns);
    // Easing out at 2 m/s moves 4 cm a frame; the tiger running off adds less than that.
    EXPECT_LT(after.jumpOut, 0.1f) << "the camera never jumps back out";
    EXPECT_GT(after.covered, 0.8f * before.covered) << "and the tiger ran on as before";
}

INSTANTIATE_TEST_SUITE_P(
    Routes, TreeCrownView,
    ::testing::Values(Route{"AlongTheEastEdge", {78.3f, 0.f, 26.f}, {0.f, 0.f, 1.f}, 8.f, 6},
                      Route{"IntoTheNorthEastWood", {58.f, 0.f, 68.f}, {1.f, 0.f, 0.2f}, 3.5f, 4},
                      Route{"AlongTheNorthEdge", {40.f, 0.f, 80.5f}, {1.f, 0.f, 0.f}, 6.f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// How far a point lies outside a blocker's cut cone, measured across or along its axis
// (negative inside); the trees stand upright and unscaled.
float outside(const ViewBlocker& b, Vec3 p) {
    const Vec3 c = b.transform().transformPoint(b.center);
    const float up = p.y - c.y;
    const float top = b.topRadius < 0.f ? b.radius : b.topRadius;
    const float r = glm::mix(b.radius, top, glm::clamp(up / b.height + 0.5f, 0.f, 1.f));
    return std::max(glm::length(Vec2(p.x - c.x, p.z - c.z)) - r, std::abs(up) - b.height / 2.f);
}

TEST(TreeCrowns, HoldEveryPinesAndBroadleafsLeaves) {
    GameRun game;
    game.startLevel(1);
    const ModelLibrary& library = *ModelLibrary::of(game.world());
    int crowned = 0;
    for (ModelRenderer* t : trees(game)) {
        const auto blockers = t->object().getAll<ViewBlocker>();
        const auto leaves = leavesOf(*t, library);
        ASSERT_FALSE(leaves.empty()) << t->model;
        float lowest = 1e9f, worst = -1e9f;
        for (const Triangle& l : leaves) {
            for (const Vec3& p : {l.a, l.b, l.c}) {
                lowest = std::min(lowest, p.y - t->transform().position().y);
                float d = 1e9f;
                for (const ViewBlocker* b : blockers)
                    d = std::min(d, outside(*b, p));
                worst = std::max(worst, d);
            }
        }
        if (t->model == "tree_palm") {
            // Its fronds stand higher than the camera's view of the tiger ever reaches.
            EXPECT_TRUE(blockers.empty()) << t->object().name();
            EXPECT_GT(lowest, 5.f) << t->object().name();
            continue;
        }
        ++crowned;
        // The broadleaf's clumps are roughened: a leaf may stand a hand's width out.
        EXPECT_LT(worst, 0.2f) << t->object().path() << " (" << t->model << ")";
    }
    EXPECT_GT(crowned, 50);
}

TEST(TreeCrowns, SightLinesAndTheTigerPassThroughThem) {
    GameRun game;
    game.startLevel(1);
    const PhysicsWorld& physics = *PhysicsWorld::of(game.world());
    int crossed = 0;
    for (ViewBlocker* b : game.every<ViewBlocker>()) {
        // Level through the crown, beside the trunk: what a sight line or a body meets there.
        const Vec3 foot = b->transform().position();
        const Vec3 c = b->transform().transformPoint(b->center);
        for (float side : {-1.2f, 1.2f}) {
            const Vec3 from = Vec3(foot.x - 4.f, c.y, foot.z + side);
            const auto hit = physics.raycast(from, Vec3(1, 0, 0), 8.f);
            EXPECT_TRUE(!hit || hit->object != &b->object()) << b->object().path();
            ++crossed;
        }
    }
    EXPECT_GT(crossed, 100);

    // The tiger runs past a pine's trunk, under its lowest tier, as through the open.
    Object& tiger = game.at("Tiger");
    Object& pine = game.at("Forest/Tree008");
    const Vec3 foot = pine.transform().position();
    tiger.transform().setPosition(foot + Vec3(1.f, 0.3f, -4.f));
    game.run(0.5f);
    const Vec3 start = tiger.transform().position();
    bool under = false;
    game.runUntil(
        [&] {
            game.driver().steer(Vec3(0, 0, 1));
            const Vec3 p = tiger.transform().position();
            under = under || (glm::length(Vec2(p.x - foot.x, p.z - foot.z)) < 1.2f);
            return false;
        },
        1.5f);
    EXPECT_TRUE(under) << "it went under the crown";
    EXPECT_GT(tiger.transform().position().z - start.z, 7.f) << "at its running pace";
}

}  // namespace
}  // namespace stripes::test
