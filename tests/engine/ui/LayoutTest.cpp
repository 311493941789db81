// Canvas scaling and rect layout: anchors keep UI where the designer put it on any screen,
// and moving an object's local position moves its rectangle.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiWorld.h"

namespace stripes::test {
namespace {

// Compares laid-out rectangles, in pixels with the origin at the bottom left, with values worked
// out by hand. Setting the screen size changes the canvas scale, and screenRect() then places a
// rectangle from its anchors, pivot, anchored position and size. No test here runs a frame: each
// reads its result straight after the change. The later tests go between the anchored position and
// the transform's local position, which must agree whichever of them was set.
class Layout : public UiWorld {};

// Allows a hundredth of a pixel, since the expected scales are rounded; `what` tells which screen
// or rectangle failed.
void expectRect(const ScreenRect& r, Vec2 min, Vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-2) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-2) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-2) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-2) << what;
}

struct Screen {
    int width, height;
    float scale;  // expected at match 0.5: the geometric mean of the width and height ratios
};

const Screen kScreens[] = {
    {1920, 1080, 1.f},        // 16:9 at the reference size
    {3840, 2160, 2.f},        // 16:9 doubled
    {1280, 720, 2.f / 3.f},   // 16:9 smaller
    {2340, 1080, 1.103970f},  // 19.5:9: sqrt(2340 / 1920)
    {2532, 1170, 1.195262f},  // 19.5:9: sqrt(2532 / 1920 * 1170 / 1080)
    {1024, 768, 0.615840f},   // 4:3: sqrt(1024 / 1920 * 768 / 1080)
};

TEST_F(Layout, TheCanvasScalesByTheMeanOfWidthAndHeightRatios) {
    Canvas& canvas = *canvasObject.get<Canvas>();
    for (const Screen& s : kScreens) {
        input.setScreenSize(s.width, s.height);
        EXPECT_NEAR(canvas.scaleFactor(), s.scale, 1e-5) << s.width << "x" << s.height;
    }
    input.setScreenSize(2340, 1080);
    // At 0 only the width counts, 2340 / 1920 = 1.21875; at 1 only the height, 1080 / 1080 = 1.
    canvas.matchWidthOrHeight = 0.f;
    EXPECT_NEAR(canvas.scaleFactor(), 2340.f / 1920.f, 1e-5) << "match width";
    canvas.matchWidthOrHeight = 1.f;
    EXPECT_NEAR(canvas.scaleFactor(), 1.f, 1e-5) << "match height";
}

TEST_F(Layout, ARectAnchoredTopRightStaysInsideTheScreenAtEveryAspect) {
    // A pause button 20 units in from the top-right corner, laid out once at 1920x1080.
    UiRect& pause = rect("Pause", {0, 0}, {300, 120});
    // With both anchors and the pivot in the top-right corner, the anchored position is the
    // distance from the screen's corner to the rectangle's.
    pause.anchorMin = pause.anchorMax = pause.pivot = Vec2(1.f);
    pause.setAnchoredPosition({-20, -20});

    for (const Screen& s : kScreens) {
        input.setScreenSize(s.width, s.height);
        const std::string what = std::to_string(s.width) + "x" + std::to_string(s.height);
        const ScreenRect r = pause.screenRect();
        const Vec2 corner(float(s.width), float(s.height));
        // The far corner is 20 + 300 = 320 and 20 + 120 = 140 units in. At 3840x2160 the scale is
        // 2, so the rectangle runs from (3200, 1880) to (3800, 2120).
        expectRect(r, corner - Vec2(320, 140) * s.scale, corner - Vec2(20) * s.scale, what);
        EXPECT_GE(r.min.x, 0.f) << what;
        EXPECT_GE(r.min.y, 0.f) << what;
        EXPECT_LE(r.max.x, corner.x) << what;
        EXPECT_LE(r.max.y, corner.y) << what;
    }
}

TEST_F(Layout, StretchedAnchorsFollowTheScreenEdges) {
    // Between stretched anchors the size is added to the parent's: -40 leaves the panel 40 units
    // smaller, 20 on each side.
    UiRect& panel = rect("Panel", {0, 0}, {-40, -40});
    panel.anchorMin = Vec2(0.f);
    panel.anchorMax = Vec2(1.f);
    input.setScreenSize(2340, 1080);
    const float s = 1.103970f;
    expectRect(panel.screenRect(), Vec2(20 * s), Vec2(2340, 1080) - Vec2(20 * s), "inset");
}

TEST_F(Layout, AChildIsLaidOutInItsParentsRectangle) {
    UiRect& dialog = rect("Dialog", {0, 0}, {400, 200});
    dialog.anchorMin = dialog.anchorMax = dialog.pivot = Vec2(0.f);
    dialog.setAnchoredPosition({100, 50});
    UiRect& ok = rect("Ok", {0, -60}, {100, 40}, &dialog.object());  // centre, 60 below
    expectRect(dialog.screenRect(), {100, 50}, {500, 250}, "dialog at bottom-left");
    // The dialog's centre is (300, 150) and 60 below it is (300, 90); half of 100x40 either way
    // gives (250, 70) to (350, 110).
    expectRect(ok.screenRect(), {250, 70}, {350, 110}, "ok inside the dialog");
}

TEST_F(Layout, MovingTheLocalPositionMovesTheRect) {
    input.setScreenSize(3840, 2160);  // scale 2: a canvas unit is two pixels
    UiRect& panel = rect("Panel", {0, 0}, {100, 100});
    panel.anchorMin = panel.anchorMax = Vec2(1.f);
    panel.setAnchoredPosition({-100, -100});
    const ScreenRect before = panel.screenRect();

    Transform& t = panel.transform();
    t.setLocalPosition(t.localPosition() + Vec3(-300, 0, 0));  // as a tween would
    const ScreenRect after = panel.screenRect();
    // 300 canvas units at scale 2 are 600 pixels, while the anchored position, kept in units, goes
    // from -100 to -400.
    EXPECT_NEAR(after.min.x - before.min.x, -600.f, 1e-3);
    EXPECT_NEAR(after.min.y, before.min.y, 1e-3);
    EXPECT_NEAR(panel.anchoredPosition.x, -400.f, 1e-3) << "the anchored position follows";

    t.translateSelf(Vec3(0, 1000, 0));  // along its own axes, in world units (pixels)
    EXPECT_NEAR(panel.screenRect().min.y - after.min.y, 1000.f, 1e-2);
}

TEST_F(Layout, TheLocalPositionIsThePivotRelativeToTheParentsPivot) {
    UiRect& corner = rect("Corner", {0, 0}, {100, 100});
    corner.anchorMin = corner.anchorMax = Vec2(0.f);
    corner.setAnchoredPosition({50, 50});
    // The canvas is 1920x1080 units with its pivot in the middle: 50 - 960 = -910 and 50 - 540 =
    // -490.
    EXPECT_EQ(corner.transform().localPosition(), Vec3(-910, -490, 0))
        << "the canvas pivot is its centre";

    input.setScreenSize(2340, 1080);
    // Called for its effect: it lays the rectangle out for the new size before the local position
    // is read.
    corner.screenRect();
    // The canvas width in units is the pixel width divided by the scale, about 2119.6, so the
    // local x becomes about -1009.8.
    const float halfWidth = 2340.f / 1.103970f / 2.f;
    EXPECT_NEAR(corner.transform().localPosition().x, -halfWidth + 50.f, 1e-2)
        << "a new screen size moves the local position, the anchored position holds";
    EXPECT_EQ(corner.anchoredPosition, Vec2(50, 50));
}

TEST_F(Layout, AnchoredPositionFromSceneDataWinsOverTheTransformWhenCreated) {
    Object& o = world.create("FromScene");  // asleep, as a scene builds it
    o.setParent(&canvasObject, false);
    o.transform().setLocalPosition({7, 7, 0});
    UiRect& r = o.add<UiRect>();
    // Set while the object is still asleep; waking it applies this value over the (7, 7) already
    // in the transform.
    r.anchoredPosition = {30, 40};
    world.awaken(o);
    EXPECT_EQ(o.transform().localPosition(), Vec3(30, 40, 0));
}

}  // namespace
}  // namespace stripes::test
