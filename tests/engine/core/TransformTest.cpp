// Transforms: parent-relative position and rotation, own axes, re-parenting.
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace stripes {
namespace {

// Places objects in a World, alone, under a parent or moved between parents, and compares the
// places, axes and rotations that result with values worked out by hand. Places are compared
// component by component within 1e-4, rotations through the dot product of their quaternions. Two
// tables of cases cover the axes and the moves along them; the other tests start from a fresh
// World holding a child under a parent. The expected values rest on forward being +Z and right +X,
// with a yaw of 90 degrees taking (x, y, z) to (z, y, -x).
void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Rotations are equal up to sign.
void expectSameRotation(const Quat& got, const Quat& want) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so this tolerance lets through
    // about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.f, 1e-4f);
}

struct Axes {
    const char* name;
    Vec3 euler;  // degrees: pitch (x), yaw (y), roll (z)
    Vec3 forward;
    Vec3 right;
};

class TransformAxes : public ::testing::TestWithParam<Axes> {};

TEST_P(TransformAxes, ForwardAndRightFollowTheRotation) {
    const Axes& a = GetParam();
    World world;
    Object& o = world.create("o");
    o.transform().setRotation(eulerDegrees(a.euler));
    expectNear(o.transform().forward(), a.forward);
    expectNear(o.transform().right(), a.right);
}

// Sine and cosine of 45 degrees, about 0.7071.
const float h = std::sqrt(0.5f);

// Pitch is applied before yaw. In yaw_90_pitch_45 the pitch tips forward from +Z to (0, -h, h),
// then the yaw carries its z part over to x, giving (h, -h, 0). Right lies on the pitch axis, so
// just the yaw moves it, from +X to -Z.
INSTANTIATE_TEST_SUITE_P(
    Rotations, TransformAxes,
    ::testing::Values(Axes{"none", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
                      Axes{"yaw_90", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
                      Axes{"yaw_180", {0, 180, 0}, {0, 0, -1}, {-1, 0, 0}},
                      Axes{"yaw_minus_90", {0, -90, 0}, {-1, 0, 0}, {0, 0, 1}},
                      Axes{"pitch_down_90", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}},
                      Axes{"yaw_90_pitch_45", {45, 90, 0}, {h, -h, 0}, {0, 0, -1}},
                      Axes{"roll_90", {0, 0, 90}, {0, 0, 1}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class Transforms : public ::testing::Test {
  protected:
    // Declared before the two references, because their initialisers call it; the child in turn
    // needs the parent.
    World world;
    Object& parent = world.create("parent");
    Object& child = world.create("child", &parent);
};

TEST_F(Transforms, ChildPlaceIsRelativeToItsParent) {
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(eulerDegrees({0, 90, 0}));
    // The parent's yaw turns (0, 0, 2) into (2, 0, 0), and adding its place (10, 0, 0) gives 12 on
    // x. The two yaws of 90 add up to 180, so the child faces -Z.
    child.transform().setLocalPosition({0, 0, 2});
    child.transform().setLocalRotation(eulerDegrees({0, 90, 0}));
    expectNear(child.transform().position(), {12, 0, 0});
    expectSameRotation(child.transform().rotation(), eulerDegrees({0, 180, 0}));
    expectNear(child.transform().forward(), {0, 0, -1});

    // Moving the parent carries the child.
    parent.transform().translateWorld({0, 5, 0});
    expectNear(child.transform().position(), {12, 5, 0});
    // The local place is what is kept; the world place follows from it and the parent.
    expectNear(child.transform().localPosition(), {0, 0, 2});
}

TEST_F(Transforms, ParentScaleStretchesTheChildsPlace) {
    parent.transform().setLocalScale({2, 2, 2});
    // The scale of 2 doubles the local 1 to a world 2. Setting a world place divides by it again,
    // so 4 becomes a local 2.
    child.transform().setLocalPosition({1, 0, 0});
    expectNear(child.transform().position(), {2, 0, 0});
    child.transform().setPosition({4, 0, 0});
    expectNear(child.transform().localPosition(), {2, 0, 0});
}

TEST_F(Transforms, SettingTheWorldPlaceOfAChild) {
    parent.transform().setPosition({1, 2, 3});
    parent.transform().setRotation(eulerDegrees({0, 90, 0}));
    // The offset from the parent is (0, 0, 3) in the world; undoing the parent's yaw of 90 makes
    // it (-3, 0, 0) locally.
    child.transform().setPosition({1, 2, 6});
    // Turned after it is placed, so the checks also show that setting the rotation leaves the
    // place alone. To face along the world axes, the child needs a local yaw of -90 that cancels
    // the parent's.
    child.transform().setRotation(identityRotation());
    expectNear(child.transform().position(), {1, 2, 6});
    expectNear(child.transform().localPosition(), {-3, 0, 0});
    expectSameRotation(child.transform().rotation(), identityRotation());
    expectSameRotation(child.transform().localRotation(), eulerDegrees({0, -90, 0}));
}

struct Move {
    const char* name;
    // Handed to eulerDegrees as it stands, so the order is pitch, yaw, roll.
    Vec3 parentYawPitch;  // parent's rotation (degrees)
    Vec3 ownYawPitch;     // child's local rotation (degrees)
    Vec3 delta;
    Vec3 moved;  // world displacement
};

class TranslateSelf : public Transforms, public ::testing::WithParamInterface<Move> {};

TEST_P(TranslateSelf, MovesAlongTheObjectsOwnAxesInWorldUnits) {
    const Move& m = GetParam();
    parent.transform().setPosition({3, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});  // world units: the scale does not apply
    parent.transform().setRotation(eulerDegrees(m.parentYawPitch));
    child.transform().setLocalRotation(eulerDegrees(m.ownYawPitch));
    // Comparing the difference takes the parent's own offset of 3 out of the result.
    const Vec3 before = child.transform().position();
    child.transform().translateSelf(m.delta);
    expectNear(child.transform().position() - before, m.moved);
}

// The delta is turned by the child's world rotation, the parent's and its own together: two yaws
// of 90 send +Z to -Z. A length of 2 stays 2 under a parent scaled by 2. A pitch of 90 sends
// forward down and up to +Z.
INSTANTIATE_TEST_SUITE_P(
    Moves, TranslateSelf,
    ::testing::Values(Move{"forward", {0, 0, 0}, {0, 0, 0}, {0, 0, 2}, {0, 0, 2}},
                      Move{"forward_of_yawed", {0, 0, 0}, {0, 90, 0}, {0, 0, 2}, {2, 0, 0}},
                      Move{"right_of_yawed", {0, 0, 0}, {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
                      Move{"yawed_parent_and_child", {0, 90, 0}, {0, 90, 0}, {0, 0, 1}, {0, 0, -1}},
                      Move{"forward_of_pitched", {0, 0, 0}, {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                      Move{"up_of_pitched", {0, 0, 0}, {90, 0, 0}, {0, 1, 0}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transforms, ReparentingKeepsTheWorldPlace) {
    Object& other = world.create("other");
    other.transform().setPosition({1, 0, 0});
    other.transform().setRotation(eulerDegrees({0, 90, 0}));
    parent.transform().setPosition({0, 0, 5});
    child.transform().setLocalPosition({0, 1, 0});
    const Vec3 place = child.transform().position();
    const Quat turn = child.transform().rotation();

    // The child stands at (0, 1, 5), which is (-1, 1, 5) from the new parent. Keeping that place
    // under a yaw of 90 means a local place of (-5, 1, -1).
    child.setParent(&other);
    EXPECT_EQ(child.parent(), &other);
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(other.child(0), &child);
    expectNear(child.transform().position(), place);
    expectSameRotation(child.transform().rotation(), turn);

    // Without a parent the local and world places are the same, and the object joins the end of
    // the roots.
    child.setParent(nullptr);
    EXPECT_EQ(child.parent(), nullptr);
    expectNear(child.transform().position(), place);
    expectNear(child.transform().localPosition(), place);
    EXPECT_EQ(world.roots().back().get(), &child);
}

TEST_F(Transforms, ReparentingMayKeepTheLocalPlaceInstead) {
    Object& other = world.create("other");
    other.transform().setPosition({1, 0, 0});
    child.transform().setLocalPosition({0, 1, 0});
    // With false the local values stay and the world place jumps, here from (0, 1, 0) to (1, 1,
    // 0).
    child.setParent(&other, false);
    expectNear(child.transform().localPosition(), {0, 1, 0});
    expectNear(child.transform().position(), {1, 1, 0});
}

TEST_F(Transforms, ReparentingFollowsTheNewParentsActivation) {
    Object& hidden = world.create("hidden");
    hidden.setActive(false);
    // The child's own flag is untouched by the hidden parent, so moving it back under an active
    // one is enough to make it active again.
    child.setParent(&hidden);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    child.setParent(&parent);
    EXPECT_TRUE(child.activeInHierarchy());
}

}  // namespace
}  // namespace stripes
