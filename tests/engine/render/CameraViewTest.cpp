// Views of the world: what a camera looks at is in front of it and upright, what is behind
// it is culled, and the minimap looks down with north up.
#include <gtest/gtest.h>

#include "engine/render/CameraView.h"

namespace stripes {
namespace {

// Multiplies by viewProj for clip coordinates, then divides by w, which leaves what is on screen
// between -1 and 1 in x and y. The point must not lie where w is 0, which for a perspective view
// is the plane through the eye.
Vec3 ndc(const CameraView& v, Vec3 p) {
    const Vec4 c = v.viewProj * Vec4(p, 1.f);
    return Vec3(c) / c.w;
}

TEST(CameraView, ACameraSeesAlongItsForwardWithRightOnTheRight) {
    const CameraView v =
        CameraView::perspective(Vec3(0.f, 1.f, -10.f), identityRotation(), 16.f / 9.f);
    const Vec3 ahead = ndc(v, Vec3(0.f, 1.f, 0.f));
    EXPECT_NEAR(ahead.x, 0.f, 1e-5f);
    EXPECT_GT(ahead.z, -1.f);
    EXPECT_LT(ahead.z, 1.f);
    EXPECT_GT(ndc(v, Vec3(2.f, 1.f, 0.f)).x, 0.f) << "+x is right";
    EXPECT_GT(ndc(v, Vec3(0.f, 3.f, 0.f)).y, 0.f) << "+y is up";
    EXPECT_TRUE(v.sees(Vec3(0.f, 1.f, 0.f), 0.5f));
    EXPECT_FALSE(v.sees(Vec3(0.f, 1.f, -20.f), 0.5f)) << "behind";
    EXPECT_FALSE(v.sees(Vec3(0.f, 1.f, 2000.f), 0.5f)) << "past the far plane";
    // The centre is 0.5 behind the eye, but a radius of 1 still reaches past it, so culling must
    // go by the sphere and not by its centre.
    EXPECT_TRUE(v.sees(Vec3(0.f, 1.f, -10.5f), 1.f)) << "a sphere around the eye";
}

TEST(CameraView, ATurnedCameraLooksWhereItFaces) {
    const CameraView v =
        CameraView::perspective(Vec3(0.f), eulerDegrees(Vec3(0.f, 90.f, 0.f)), 1.f);
    // A turn of 90 degrees about Y carries the forward direction from +Z to +X.
    EXPECT_TRUE(v.sees(Vec3(10.f, 0.f, 0.f), 0.1f));
    EXPECT_FALSE(v.sees(Vec3(0.f, 0.f, 10.f), 0.1f));
}

TEST(CameraView, TheMinimapLooksDownWithNorthUp) {
    const CameraView v = CameraView::overhead(Vec3(100.f, 5.f, 50.f), 20.f, -100.f, 100.f);
    EXPECT_NEAR(ndc(v, Vec3(100.f, 0.f, 50.f)).x, 0.f, 1e-5f);
    // The 20 is half the width shown: 10 to the east gives 10 / 20 = 0.5, and 20 to the north
    // below gives exactly 1, the top edge.
    EXPECT_NEAR(ndc(v, Vec3(110.f, 0.f, 50.f)).x, 0.5f, 1e-5f) << "east to the right";
    EXPECT_NEAR(ndc(v, Vec3(100.f, 0.f, 70.f)).y, 1.f, 1e-5f) << "north at the top";
    EXPECT_LT(ndc(v, Vec3(100.f, 10.f, 50.f)).z, ndc(v, Vec3(100.f, 0.f, 50.f)).z)
        << "higher is nearer";
    // 30 to the east with a radius of 1 comes no closer than 29, outside the 20 shown.
    EXPECT_FALSE(v.sees(Vec3(130.f, 0.f, 50.f), 1.f));
}

}  // namespace
}  // namespace stripes
