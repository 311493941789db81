// The UI on screen: graphics land where their anchors put them at both phone shapes, look
// like what they are (colours, text, pressed buttons, the joystick) and stack by canvas order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RawImage.h"

namespace stripes::test {
namespace {

// Builds a small canvas for each test, draws it, then checks pixels read back from the frame or
// the renderer's list of drawn items. Every test first opens the window or skips, then adds its
// objects, and calls frame() before it looks at a result; a change made later needs another
// frame() to show. Pixel positions and screenRect() share the same coordinates, with y upward, so
// a rectangle from the layout tells a test directly where to sample.
const Color kRed{0.9f, 0.1f, 0.1f, 1.f};
const Color kBlue{0.1f, 0.2f, 0.9f, 1.f};

class UiDrawing : public RenderWorld {};

TEST_F(UiDrawing, AFrameWithACanvasShowsItsImageAndItsText) {
    STRIPES_OPEN_OR_SKIP();
    Object& ui = canvas();
    Object& box = rect(ui, "Box", {0.5f, 0.5f}, {0, 0}, {400, 300});
    image(box, kRed);
    Object& label = rect(ui, "Label", {0.5f, 0.f}, {0, 40}, {900, 120});
    text(label, "Stripes: the tiger", 60, TextAlignment::MiddleCenter);
    frame();

    // The colour comes back as bytes: 0.9 * 255 = 229.5 reads as 230 and 0.1 * 255 = 25.5 as 26,
    // with near() absorbing the rounding.
    EXPECT_TRUE(near(pixel(640, 360), {230, 26, 26}));
    // The text drew white ink somewhere in its rectangle.
    const ScreenRect r = label.get<UiRect>()->screenRect();
    // Brightness adds the three channels, so pure white is 765 and only nearly white pixels pass
    // 700; the softer edges of the letters are not counted.
    int white = 0;
    for (int y = int(r.min.y); y < int(r.max.y); ++y) {
        for (int x = int(r.min.x); x < int(r.max.x); ++x)
            white += brightness(pixel(x, y)) > 700;
    }
    EXPECT_GT(white, 200);
}

struct Screen {
    int width, height;
};

// RenderWorld supplies the window and world, WithParamInterface supplies GetParam(); the test body
// runs once for each Screen in the instantiation below.
class UiOnBothShapes : public RenderWorld, public ::testing::WithParamInterface<Screen> {};

TEST_P(UiOnBothShapes, HudCornersAndTheDialogStayInsideTheScreen) {
    const Screen s = GetParam();
    STRIPES_OPEN_OR_SKIP(s.width, s.height);
    Object& ui = canvas();
    // The anchor also picks the rectangle's own corner: with {1, 1} and an offset of {-30, -30},
    // its top right corner sits 30 units in from the screen's top right.
    image(rect(ui, "Pause", {1.f, 1.f}, {-30, -30}, {140, 140}), kBlue);
    image(rect(ui, "Cash", {0.f, 1.f}, {30, -30}, {320, 100}), kBlue);
    image(rect(ui, "Stick", {0.f, 0.f}, {60, 60}, {360, 360}), kBlue);
    image(rect(ui, "Attack", {1.f, 0.f}, {-60, 60}, {240, 240}), kBlue);
    Object& dialog = rect(ui, "Dialog", {0.5f, 0.5f}, {0, 0}, {1100, 700});
    image(dialog, Color{0.2f, 0.2f, 0.2f, 0.9f});
    // A child of the dialog, so its anchor and offset count from the dialog's top edge, not the
    // screen's.
    text(rect(dialog, "Objective", {0.5f, 1.f}, {0, -40}, {1000, 300}),
         "Hunt two wild animals before the time runs out. Use the stick to move and the paw to "
         "jump at them.",
         48, TextAlignment::UpperCenter);
    frame();

    const auto& drawn = renderer->drawnUi();
    // Four corner images, the dialog and its text. The indices used below follow the order in
    // which they were added, so this must hold before drawn[5] is read; adding an image above
    // shifts them.
    ASSERT_EQ(drawn.size(), 6u);
    const float w = float(s.width), h = float(s.height);
    for (const DrawnUi& d : drawn) {
        SCOPED_TRACE(d.object->name());
        EXPECT_GE(d.rect.min.x, 0.f);
        EXPECT_GE(d.rect.min.y, 0.f);
        EXPECT_LE(d.rect.max.x, w);
        EXPECT_LE(d.rect.max.y, h);
    }
    // Each corner button hugs its own corner, scaled with the screen.
    const float scale = ui.get<Canvas>()->scaleFactor();
    // Offsets are in canvas units and need the scale to become pixels: at a scale of 0.5, 30 units
    // would put the edge 15 pixels from the side.
    EXPECT_NEAR(drawn[0].rect.max.x, w - 30 * scale, 1.f);
    EXPECT_NEAR(drawn[0].rect.max.y, h - 30 * scale, 1.f);
    EXPECT_NEAR(drawn[2].rect.min.x, 60 * scale, 1.f);
    EXPECT_NEAR(drawn[3].rect.max.x, w - 60 * scale, 1.f);
    // The objective's words wrapped inside the dialog.
    const ScreenRect box = dialog.get<UiRect>()->screenRect();
    const DrawnUi& words = drawn[5];
    EXPECT_EQ(words.kind, DrawnUi::Kind::Text);
    EXPECT_GE(words.rect.min.x, box.min.x);
    EXPECT_LE(words.rect.max.x, box.max.x);
    EXPECT_GE(words.rect.min.y, box.min.y);
    EXPECT_LE(words.rect.max.y, box.max.y);
    // Samples the Pause image at the centre of its reported rectangle, which ties the list of
    // drawn items to what was really painted.
    EXPECT_TRUE(near(pixel(drawn[0].rect.centre()), {26, 51, 230}));
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, UiOnBothShapes,
                         ::testing::Values(Screen{1280, 720}, Screen{1560, 720}),
                         [](const auto& info) {
                             // Gives each run a readable suffix such as 1280x720 in place of an
                             // index. GoogleTest accepts only letters, digits and underscores
                             // here, hence the "x".
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(UiDrawing, AHeldButtonLooksPressedAndComesBackWhenLetGo) {
    STRIPES_OPEN_OR_SKIP();
    Object& ui = canvas();
    Object& play = rect(ui, "Play", {0.5f, 0.5f}, {0, 0}, {400, 200});
    image(play, Color{0.8f, 0.8f, 0.8f, 1.f});
    play.add<Button>();
    // Called once the button and its image are both in place, and before the first frame.
    world.awaken(ui);
    const Vec2 centre(640, 360);
    frame();
    const int resting = brightness(pixel(centre));

    // Feeds the input directly, without going through window events, and keeps the pointer down
    // over the button for the next frame.
    input->feedPointer(Input::kMouse, centre, true);
    frame();
    const int held = brightness(pixel(centre));
    // Releases away from the button, so that a pointer still resting on it cannot affect the last
    // reading.
    input->feedPointer(Input::kMouse, Vec2(5, 5), false);
    frame();

    // A grey of 0.8 is 204 a channel, 612 in all, so a held button must read below 612 * 8 / 10 =
    // 489.
    EXPECT_LT(held, resting * 8 / 10);
    EXPECT_NEAR(brightness(pixel(centre)), resting, 6);
}

TEST_F(UiDrawing, ASpriteWithoutPixelsShowsItsNameUntilItsPixelsArrive) {
    STRIPES_OPEN_OR_SKIP();
    Object& ui = canvas();
    // Has a name but no pixels yet. The test keeps its own pointer so that it can fill in the same
    // texture later.
    auto sprite = std::make_shared<Texture>("PlayButton");
    image(rect(ui, "Play", {0.5f, 0.5f}, {0, 0}, {600, 400}), Color{}).sprite = sprite;
    Object& other = rect(ui, "Shop", {0.f, 0.5f}, {40, 0}, {300, 300});
    image(other, Color{}).sprite = std::make_shared<Texture>("ShopButton");
    frame();
    const Rgb play = pixel(640, 360);
    const Rgb shop = pixel(other.get<UiRect>()->screenRect().centre());
    EXPECT_FALSE(near(play, shop, 20)) << "two names, two colours";

    std::vector<std::uint8_t> blue(8 * 8 * 4);
    for (size_t i = 0; i < blue.size(); i += 4) {
        // The vector starts at zero, so setting blue and alpha alone gives opaque pure blue.
        blue[i + 2] = 255;
        blue[i + 3] = 255;
    }
    // The image is not touched: it holds this same texture, and the next frame has to notice the
    // new pixels by itself.
    ASSERT_TRUE(sprite->setPixels(8, 8, blue));
    frame();
    EXPECT_TRUE(near(pixel(640, 360), {0, 0, 255}));
}

// A button's face: a dark outline, a light rim inside it and a white middle, 64 texels
// square with 16-texel rims.
std::shared_ptr<Texture> outlinedFace() {
    const int side = 64;
    std::vector<std::uint8_t> rgba(size_t(side * side * 4));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance in texels to the nearest edge, which makes the bands square rings. At (10,
            // 40) it is min(10, 40, 53, 23) = 10, so the texel falls in the light rim.
            const int in = std::min({x, y, side - 1 - x, side - 1 - y});
            const std::uint8_t v = in < 4 ? 30 : in < 16 ? 170 : 255;
            std::uint8_t* p = &rgba[size_t((y * side + x) * 4)];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
    return std::make_shared<Texture>("Face", side, side, std::move(rgba));
}

// A nine-slice image drawn much flatter than its sprite still shows its rims as drawn: the
// row through its middle, across the left rim, matches that of the same image drawn tall.
TEST_F(UiDrawing, ASquashedNineSliceKeepsItsRimsSharp) {
    STRIPES_OPEN_OR_SKIP();
    Object& ui = canvas();
    const auto face = outlinedFace();
    auto sliced = [&](const char* name, Vec2 position, Vec2 size) -> Object& {
        Object& o = rect(ui, name, {0.5f, 0.5f}, position, size);
        Image& i = image(o, Color{});
        i.sprite = face;
        // The rim takes 16 texels of the sprite and is drawn 24 units wide, whatever the size of
        // the rectangle.
        i.slicePixels = 16.f;
        i.sliceUnits = 24.f;
        return o;
    };
    Object& tall = sliced("Tall", {-300, 0}, {400, 400});
    // Two rims of 24 units use 48 of the 54 units of height, leaving a middle band of only 6 for
    // the sampled row to pass through.
    Object& flat = sliced("Flat", {300, 0}, {400, 54});
    frame();
    const ScreenRect a = tall.get<UiRect>()->screenRect(), b = flat.get<UiRect>()->screenRect();
    // Starts at the brightest possible sum, 3 * 255, so the first sample replaces it or equals it.
    int darkestTall = 765, darkestFlat = 765;
    for (int dx = 0; dx < 24; ++dx) {
        darkestTall =
            std::min(darkestTall, brightness(pixel(int(a.min.x) + dx, int(a.centre().y))));
        darkestFlat =
            std::min(darkestFlat, brightness(pixel(int(b.min.x) + dx, int(b.centre().y))));
        // Compares the two images column by column; 60 on the summed scale is about 20 a channel.
        EXPECT_NEAR(brightness(pixel(int(b.min.x) + dx, int(b.centre().y))),
                    brightness(pixel(int(a.min.x) + dx, int(a.centre().y))), 60)
            << dx << " px into the left rim";
    }
    // The outline is 30 a channel, 90 in all, and the light rim 510, so a result below 200 can
    // only come from the outline showing through.
    EXPECT_LT(darkestTall, 200) << "the outline shows on the tall image";
    EXPECT_LT(darkestFlat, darkestTall + 30) << "and as dark on the flat one";
    EXPECT_GT(brightness(pixel(b.centre())), 720) << "the middle stays white";
}

TEST_F(UiDrawing, TheJoystickShowsARingAndAKnob) {
    STRIPES_OPEN_OR_SKIP();
    Object& ui = canvas();
    Object& area = rect(ui, "Joystick", {0.f, 0.f}, {100, 100}, {400, 400});
    Object& ring = rect(area, "Background", {0.5f, 0.5f}, {0, 0}, {400, 400});
    image(ring, Color{1.f, 1.f, 1.f, 1.f});
    Object& knob = rect(ring, "Handle", {0.5f, 0.5f}, {0, 0}, {160, 160});
    image(knob, kRed);
    area.add<Joystick>();
    world.awaken(ui);
    frame();

    const auto& drawn = renderer->drawnUi();
    // The area itself has no image and adds nothing to the list, which leaves the ring and the
    // knob.
    ASSERT_EQ(drawn.size(), 2u);
    // Both were made as ordinary images; having the Joystick above them is what changes the kind
    // they are drawn as.
    EXPECT_EQ(drawn[0].kind, DrawnUi::Kind::Joystick);
    EXPECT_EQ(drawn[1].kind, DrawnUi::Kind::Joystick);
    const ScreenRect r = ring.get<UiRect>()->screenRect();
    EXPECT_TRUE(near(pixel(r.centre()), {230, 26, 26})) << "the knob in the middle";
    // The ring is round: its bounding box's corner shows the sky behind, its rim is white.
    EXPECT_LT(brightness(pixel(r.min + 3.f)), 700);
    // A circle touches its box at the middle of the top edge but not at the corners: with a radius
    // of 200 units the corner is about 283 from the centre.
    EXPECT_GT(brightness(pixel(Vec2(r.centre().x, r.max.y - 2.f))), 600);
}

TEST_F(UiDrawing, AHigherSortingOrderDrawsOnTopWhateverTheHierarchySays) {
    STRIPES_OPEN_OR_SKIP();
    Object& top = canvas();
    // This canvas is made first, so by order of creation the blue one would cover it. Only the
    // sorting order can bring red to the front.
    top.get<Canvas>()->sortingOrder = 10;
    image(rect(top, "Red", {0.5f, 0.5f}, {0, 0}, {500, 500}), kRed);
    Object& bottom = canvas();
    image(rect(bottom, "Blue", {0.5f, 0.5f}, {0, 0}, {500, 500}), kBlue);
    frame();
    EXPECT_TRUE(near(pixel(640, 360), {230, 26, 26}));
}

TEST_F(UiDrawing, AnImageOnTheCanvasItselfCoversTheScreen) {
    STRIPES_OPEN_OR_SKIP();
    Object& ui = canvas();
    image(ui, kBlue);
    frame();
    // Two opposite corners, a few pixels in, show that the image fills the screen without being
    // given a size.
    EXPECT_TRUE(near(pixel(2, 2), {26, 51, 230}));
    EXPECT_TRUE(near(pixel(1277, 717), {26, 51, 230}));
}

TEST_F(UiDrawing, ARawImageShowsItsTextureAndNothingOnceDisabled) {
    STRIPES_OPEN_OR_SKIP();
    Object& ui = canvas();
    Object& picture = rect(ui, "AdPicture", {0.5f, 0.5f}, {0, 0}, {400, 400});
    std::vector<std::uint8_t> green(4 * 4 * 4);
    for (size_t i = 0; i < green.size(); i += 4) {
        green[i + 1] = 255;
        green[i + 3] = 255;
    }
    RawImage& raw = picture.add<RawImage>();
    raw.setTexture(std::make_shared<Texture>("ad", 4, 4, green));
    frame();
    EXPECT_TRUE(near(pixel(640, 360), {0, 255, 0}));
    raw.setEnabled(false);
    frame();
    EXPECT_FALSE(near(pixel(640, 360), {0, 255, 0}, 60));
    // A disabled image has to leave the list altogether, not just be drawn without visible colour.
    EXPECT_TRUE(renderer->drawnUi().empty());
}

}  // namespace
}  // namespace stripes::test
