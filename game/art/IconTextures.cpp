/*
 * Draws the menu and HUD pictures in code, by combining distance shapes and painting them in
 * layers. A Shape gives a number for a point, below zero inside the figure, so the helpers can
 * merge or grow figures with plain arithmetic before anything is painted. A typical icon makes a
 * Picture, lays a light figure over its dark rim through outlined, adds details with plain paint
 * calls and returns the result. Later paint lies over earlier paint, so the order of the calls is
 * part of the drawing. Points run from 0 to 1 with y upwards, and the functions share nothing but
 * constants.
 */
#include "game/art/IconTextures.h"

#include <vector>

#include <glm/gtc/constants.hpp>

#include "game/art/ArtNoise.h"

namespace stripes::art {
namespace {

constexpr int kSize = 128;
const Vec2 kMid{0.5f, 0.5f};
const Vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const Vec4 kOutline{0.12f, 0.1f, 0.1f, 1.f};
const Vec4 kRed{0.9f, 0.18f, 0.15f, 1.f};
const Vec4 kGold{1.f, 0.78f, 0.2f, 1.f};
const Vec4 kIvory{0.97f, 0.94f, 0.84f, 1.f};

// A shape grown by `by`: for an outline painted under the shape itself.
Shape grown(Shape s, float by) {
    // Taking `by` off the distance moves the edge outwards: with 0.035, a point 0.03 outside the
    // shape gives -0.005 and now counts as inside. The lambda holds its own copy of the shape, so
    // the result may outlive the argument.
    return [=](Vec2 p) { return s(p) - by; };
}

// The union of two shapes: a point is inside when it is inside either, and the smaller distance
// says so. Both are captured by value, which lets calls nest and lets loops build a shape up step
// by step.
Shape both(Shape a, Shape b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

// Icons read on any background with a dark rim round a light figure.
void outlined(Picture& pic, const Shape& s, Vec4 colour) {
    // The rim must go first, or it would cover the figure. At 0.035 of a 128-pixel picture it is
    // about 4.5 pixels wide.
    pic.paint(grown(s, 0.035f), kOutline);
    pic.paint(s, colour);
}

// The triangle's tip at x 0.24 lies inside the box, which spans 0.18 to 0.36, so the two join
// without a seam and take one common rim.
Shape speaker() {
    return both(roundedBox({0.27f, 0.5f}, {0.09f, 0.11f}, 0.02f),
                triangle({0.24f, 0.5f}, {0.5f, 0.8f}, {0.5f, 0.2f}));
}

// Adding the single number `half` to a point moves it along both axes, so the strokes run
// diagonally. For a centre of (0.72, 0.5) and a half of 0.12, the first goes from (0.60, 0.38) to
// (0.84, 0.62).
Shape cross(Vec2 centre, float half, float thickness) {
    return both(capsule(centre - half, centre + half, thickness),
                capsule(centre + Vec2(-half, half), centre + Vec2(half, -half), thickness));
}

Shape note() {
    return both(both(circle({0.32f, 0.28f}, 0.1f), circle({0.7f, 0.34f}, 0.1f)),
                both(both(capsule({0.4f, 0.3f}, {0.4f, 0.78f}, 0.03f),
                          capsule({0.78f, 0.36f}, {0.78f, 0.84f}, 0.03f)),
                     capsule({0.4f, 0.78f}, {0.78f, 0.84f}, 0.05f)));
}

Shape bone(Vec2 from, Vec2 to, float r) {
    // A quarter turn of the bone's direction, scaled so the two knobs at an end sit 0.9 r to
    // either side of the shaft. The ends must differ, as a zero length cannot be normalised.
    const Vec2 across = glm::normalize(Vec2(to.y - from.y, from.x - to.x)) * r * 0.9f;
    return both(capsule(from, to, r * 0.7f),
                both(both(circle(from + across, r), circle(from - across, r)),
                     both(circle(to + across, r), circle(to - across, r))));
}

}  // namespace

Picture lockIcon() {
    Picture pic(kSize);
    // The box removes everything up to y 0.6, the ring's centre, and leaves an arch.
    outlined(pic,
             without(ring({0.5f, 0.6f}, 0.2f, 0.08f), roundedBox({0.5f, 0.35f}, {0.5f, 0.25f}, 0)),
             Vec4(0.75f, 0.75f, 0.78f, 1));
    // Painted after the arch to hide its cut ends: the body's top is at 0.36 + 0.22 = 0.58, and
    // its rim carries on to about 0.615, past the cut at 0.6.
    outlined(pic, roundedBox({0.5f, 0.36f}, {0.28f, 0.22f}, 0.05f), kGold);
    pic.paint(both(circle({0.5f, 0.4f}, 0.06f), capsule({0.5f, 0.4f}, {0.5f, 0.26f}, 0.025f)),
              kOutline);
    return pic;
}

Picture soundIcon(bool on) {
    Picture pic(kSize);
    outlined(pic, speaker(), kWhite);
    if (on) {
        // This box covers x from -0.05 to 0.55 and is what gets cut away, so the arcs that remain
        // are the parts of the rings to the right of 0.55.
        const Shape rightHalf = roundedBox({0.25f, 0.5f}, {0.3f, 0.5f}, 0.f);
        outlined(pic, without(ring({0.46f, 0.5f}, 0.16f, 0.06f), rightHalf), kWhite);
        outlined(pic, without(ring({0.46f, 0.5f}, 0.32f, 0.06f), rightHalf), kWhite);
    } else {
        outlined(pic, cross({0.72f, 0.5f}, 0.12f, 0.04f), kRed);
    }
    return pic;
}

Picture musicIcon(bool on) {
    Picture pic(kSize);
    outlined(pic, note(), kWhite);
    if (!on)
        outlined(pic, capsule({0.18f, 0.82f}, {0.82f, 0.18f}, 0.045f), kRed);
    return pic;
}

Picture playIcon() {
    Picture pic(kSize);
    outlined(pic, triangle({0.3f, 0.2f}, {0.8f, 0.5f}, {0.3f, 0.8f}), kWhite);
    return pic;
}

Picture pauseIcon() {
    Picture pic(kSize);
    // The bars end at x 0.44 and start again at 0.56. Their two rims take 0.07 of that gap, which
    // leaves 0.05 clear between them.
    outlined(pic, roundedBox({0.36f, 0.5f}, {0.08f, 0.28f}, 0.03f), kWhite);
    outlined(pic, roundedBox({0.64f, 0.5f}, {0.08f, 0.28f}, 0.03f), kWhite);
    return pic;
}

Picture coinIcon() {
    Picture pic(kSize);
    outlined(pic, circle(kMid, 0.38f), kGold);
    pic.paint(ring(kMid, 0.28f, 0.04f), Vec4(0.85f, 0.58f, 0.1f, 1));
    pic.paint(capsule({0.4f, 0.62f}, {0.46f, 0.68f}, 0.03f), Vec4(1, 1, 0.85f, 0.9f));
    return pic;
}

Picture boneIcon() {
    Picture pic(kSize);
    outlined(pic, bone({0.27f, 0.27f}, {0.73f, 0.73f}, 0.09f), kIvory);
    return pic;
}

Picture meatIcon() {
    Picture pic(kSize);
    // The bone goes first so that the round of meat, painted next, overlaps its near end and only
    // the far end stands out.
    outlined(pic, bone({0.58f, 0.58f}, {0.8f, 0.8f}, 0.07f), kIvory);
    outlined(pic, circle({0.4f, 0.4f}, 0.26f), Vec4(0.75f, 0.25f, 0.2f, 1));
    pic.paint(circle({0.33f, 0.47f}, 0.08f), Vec4(0.95f, 0.55f, 0.5f, 0.8f));
    return pic;
}

Picture arrowIcon(bool right) {
    const float s = right ? 1.f : -1.f;
    // Mirrors x about the middle when pointing left: 0.85 becomes 0.15. Mirroring also reverses
    // the order of the triangle's corners, so this relies on triangle taking them either way
    // round.
    auto x = [s](float v) { return 0.5f + s * (v - 0.5f); };
    Picture pic(kSize);
    outlined(pic,
             both(roundedBox({x(0.38f), 0.5f}, {0.2f, 0.09f}, 0.03f),
                  triangle({x(0.52f), 0.2f}, {x(0.85f), 0.5f}, {x(0.52f), 0.8f})),
             kWhite);
    return pic;
}

Picture homeIcon() {
    Picture pic(kSize);
    outlined(pic,
             both(triangle({0.15f, 0.52f}, {0.85f, 0.52f}, {0.5f, 0.85f}),
                  roundedBox({0.5f, 0.35f}, {0.25f, 0.2f}, 0.02f)),
             kWhite);
    // The door has the rim's colour and no rim of its own. Its foot is at 0.26 - 0.11 = 0.15,
    // level with the foot of the walls.
    pic.paint(roundedBox({0.5f, 0.26f}, {0.07f, 0.11f}, 0.02f), kOutline);
    return pic;
}

Picture restartIcon() {
    Picture pic(kSize);
    // Three quarters of a circle, with an arrowhead where it opens.
    const Shape gap = triangle(kMid, {0.95f, 0.95f}, {0.95f, 0.5f});
    // The arrowhead is joined on after the gap has been cut, because it reaches into the gap and
    // would otherwise lose that part.
    outlined(pic,
             both(without(ring(kMid, 0.27f, 0.09f), gap),
                  triangle({0.62f, 0.82f}, {0.9f, 0.7f}, {0.66f, 0.5f})),
             kWhite);
    return pic;
}

Picture closeIcon() {
    Picture pic(kSize);
    outlined(pic, cross(kMid, 0.22f, 0.06f), kWhite);
    return pic;
}

Picture attackIcon() {
    Picture pic(kSize);
    // Three claw marks.
    for (int i = 0; i < 3; ++i) {
        // Gives -0.2, 0 and 0.2. A mark with its rims is about 0.17 across, so neighbours stay
        // apart although each is outlined on its own.
        const float dx = 0.2f * float(i - 1);
        outlined(pic, capsule({0.32f + dx, 0.78f}, {0.5f + dx, 0.22f}, 0.045f), kWhite);
    }
    return pic;
}

Picture settingsIcon() {
    Picture pic(kSize);
    Shape gear = circle(kMid, 0.26f);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::two_pi<float>() * float(i) / 8.f;
        const Vec2 d(std::cos(a), std::sin(a));
        // The new shape holds a copy of the old gear, so assigning it back to the same variable
        // does not make it refer to itself. Teeth end 0.35 + 0.06 = 0.41 from the middle.
        gear = both(gear, capsule(kMid + d * 0.25f, kMid + d * 0.35f, 0.06f));
    }
    // The hole is cut before outlining so that it gets a dark rim as well; painting a disc on top
    // would not leave it clear.
    outlined(pic, without(gear, circle(kMid, 0.1f)), kWhite);
    return pic;
}

Picture videoIcon() {
    Picture pic(kSize);
    outlined(pic,
             both(roundedBox({0.42f, 0.5f}, {0.25f, 0.2f}, 0.05f),
                  triangle({0.62f, 0.5f}, {0.88f, 0.72f}, {0.88f, 0.28f})),
             kWhite);
    pic.paint(triangle({0.34f, 0.38f}, {0.52f, 0.5f}, {0.34f, 0.62f}), kRed);
    return pic;
}

Picture starIcon() {
    Picture pic(kSize);
    Shape star = circle(kMid, 0.12f);
    for (int i = 0; i < 5; ++i) {
        // Starting at a quarter turn puts the first point straight up. The corners l and r lie 36
        // degrees to either side of the tip, halfway to the neighbouring tips.
        const float a = glm::half_pi<float>() + glm::two_pi<float>() * float(i) / 5.f;
        const float l = a - glm::two_pi<float>() / 10.f, r = a + glm::two_pi<float>() / 10.f;
        // A point's base lies 0.14 * cos(36 degrees), about 0.113, from the middle, so it starts
        // inside the central circle of 0.12 and joins onto it.
        star = both(star, triangle(kMid + Vec2(std::cos(r), std::sin(r)) * 0.14f,
                                   kMid + Vec2(std::cos(a), std::sin(a)) * 0.4f,
                                   kMid + Vec2(std::cos(l), std::sin(l)) * 0.14f));
    }
    outlined(pic, star, kGold);
    return pic;
}

Picture jumpIcon() {
    Picture pic(kSize);
    // Two chevrons pointing up.
    for (float y : {0.3f, 0.55f}) {
        outlined(pic,
                 both(capsule({0.22f, y}, {0.5f, y + 0.22f}, 0.06f),
                      capsule({0.5f, y + 0.22f}, {0.78f, y}, 0.06f)),
                 kWhite);
    }
    return pic;
}

Picture logo() {
    const Vec4 orange{0.95f, 0.55f, 0.12f, 1}, cream{0.98f, 0.93f, 0.84f, 1};
    Picture pic(kSize);
    // The ears come before the head so that the head and its rim cover their lower parts.
    outlined(pic, both(circle({0.27f, 0.76f}, 0.1f), circle({0.73f, 0.76f}, 0.1f)), orange);
    outlined(pic, circle({0.5f, 0.5f}, 0.34f), orange);
    // Stripes on the brow and cheeks.
    for (float dx : {-0.1f, 0.f, 0.1f})
        pic.paint(capsule({0.5f + dx, 0.8f}, {0.5f + dx * 0.6f, 0.68f}, 0.022f), kOutline);
    // The side is a factor on the distance from the middle line, so one set of numbers draws both
    // halves of the face. The pupil must follow the yellow of the eye.
    for (float side : {-1.f, 1.f}) {
        pic.paint(capsule({0.5f + side * 0.33f, 0.5f}, {0.5f + side * 0.22f, 0.46f}, 0.02f),
                  kOutline);
        pic.paint(capsule({0.5f + side * 0.32f, 0.4f}, {0.5f + side * 0.22f, 0.4f}, 0.02f),
                  kOutline);
        pic.paint(circle({0.5f + side * 0.13f, 0.56f}, 0.045f), Vec4(0.95f, 0.85f, 0.2f, 1));
        pic.paint(circle({0.5f + side * 0.13f, 0.56f}, 0.02f), kOutline);
    }
    pic.paint(circle({0.5f, 0.36f}, 0.14f), cream);
    pic.paint(triangle({0.44f, 0.42f}, {0.56f, 0.42f}, {0.5f, 0.36f}), Vec4(0.5f, 0.25f, 0.2f, 1));
    return pic;
}

Picture banner(bool completed) {
    const Vec4 colour = completed ? Vec4(0.25f, 0.7f, 0.3f, 1) : Vec4(0.8f, 0.2f, 0.18f, 1);
    Picture pic(512, 128);
    // Coordinates run 0..1 across the wide picture, so shapes here are stretched 4:1.
    pic.paint(roundedBox({0.5f, 0.5f}, {0.48f, 0.4f}, 0.05f), kOutline);
    pic.paint(roundedBox({0.5f, 0.5f}, {0.46f, 0.32f}, 0.04f), colour);
    pic.paint(roundedBox({0.5f, 0.7f}, {0.44f, 0.06f}, 0.03f), Vec4(1, 1, 1, 0.25f));
    // Small marks at the very ends: clear of the caption laid over the middle, on the face
    // inside the rims that keep their shape when the banner is drawn in nine slices (48 of the
    // 512 pixels). Sized in pixels, as a pixel here is four times wider than high in units.
    const Vec2 px(1.f / 512.f, 1.f / 128.f);
    // The two places mirror each other, as 512 - 34 = 478. A gold mark covers pixels 29 to 39 on
    // the left, between the face's edge near pixel 20 and the slice line at 48.
    for (float x : {34.f, 478.f}) {
        const Vec2 c(x * px.x, 0.5f);
        if (completed) {
            pic.paint(roundedBox(c, Vec2(5.f, 4.f) * px, 5.f * px.x), kGold);
        } else {
            // Arms at 45 degrees in pixels, 3 pixels thick (a capsule's radius is a distance in
            // units, which across these slanted arms is about 1.94 wide pixels per pixel).
            const Vec2 arm = Vec2(4.f) * px;
            const float radius = 1.5f * 1.94f * px.x;
            // The cross helper is of no use here: it moves equally far in units along both axes,
            // which on this picture would come out four times wider than high.
            pic.paint(both(capsule(c - arm, c + arm, radius),
                           capsule(c + Vec2(-arm.x, arm.y), c + Vec2(arm.x, -arm.y), radius)),
                      kWhite);
        }
    }
    return pic;
}

Picture bloodSplatter() {
    Picture pic(kSize);
    const Vec4 red{0.55f, 0.02f, 0.02f, 0.85f};
    pic.paint(circle(kMid, 0.2f), red, 0.02f);
    // One arm for each ninth of a turn, pushed on by up to 0.3 of that step. The random values
    // depend on i alone, and the second hash argument differs between angle, reach and drop size
    // so that they vary independently.
    for (int i = 0; i < 9; ++i) {
        const float a =
            glm::two_pi<float>() * (float(i) + 0.3f * hashUnit(hash3(i, 0, 0, 141))) / 9.f;
        const float reach = 0.25f + 0.18f * hashUnit(hash3(i, 1, 0, 141));
        const Vec2 d(std::cos(a), std::sin(a));
        pic.paint(capsule(kMid, kMid + d * reach, 0.03f), red, 0.02f);
        pic.paint(
            circle(kMid + d * (reach + 0.04f), 0.025f + 0.02f * hashUnit(hash3(i, 2, 0, 141))), red,
            0.02f);
    }
    return pic;
}

Picture minimapFrame() {
    Picture pic(kSize);
    pic.paint(ring(kMid, 0.47f, 0.06f), Vec4(0.2f, 0.15f, 0.1f, 1));
    // The same radius with half the thickness, so some of the darker ring stays visible on both
    // sides of the light one.
    pic.paint(ring(kMid, 0.47f, 0.03f), Vec4(0.95f, 0.8f, 0.5f, 1));
    pic.paint(triangle({0.45f, 0.93f}, {0.55f, 0.93f}, {0.5f, 1.f}), Vec4(0.95f, 0.8f, 0.5f, 1));
    return pic;
}

Picture minimapMark(Mark mark) {
    Picture pic(64);
    // Holds no figure until a case assigns one, so a value added to Mark needs its own case before
    // the two paint calls below can work.
    Shape s;
    switch (mark) {
        case Mark::Player:  // an arrow pointing the way the map's top faces
            s = triangle({0.5f, 0.92f}, {0.18f, 0.1f}, {0.82f, 0.1f});
            break;
        case Mark::Animal:  // a paw print
            s = both(circle({0.5f, 0.35f}, 0.2f),
                     both(both(circle({0.22f, 0.62f}, 0.1f), circle({0.4f, 0.78f}, 0.1f)),
                          both(circle({0.6f, 0.78f}, 0.1f), circle({0.78f, 0.62f}, 0.1f))));
            break;
        case Mark::Human:  // head and shoulders
            s = both(circle({0.5f, 0.7f}, 0.18f), roundedBox({0.5f, 0.25f}, {0.3f, 0.2f}, 0.12f));
            break;
        case Mark::Partner:  // a heart
            s = both(both(circle({0.34f, 0.62f}, 0.2f), circle({0.66f, 0.62f}, 0.2f)),
                     triangle({0.15f, 0.55f}, {0.85f, 0.55f}, {0.5f, 0.1f}));
            break;
        case Mark::Bone:
            s = bone({0.25f, 0.25f}, {0.75f, 0.75f}, 0.12f);
            break;
        case Mark::Home:
            s = both(triangle({0.1f, 0.5f}, {0.9f, 0.5f}, {0.5f, 0.9f}),
                     roundedBox({0.5f, 0.3f}, {0.28f, 0.22f}, 0.02f));
            break;
    }
    // The rim is black because the white figure is there to be tinted, and black stays black when
    // multiplied by a colour.
    pic.paint(grown(s, 0.06f), Vec4(0.f, 0.f, 0.f, 0.7f));
    pic.paint(s, kWhite);
    return pic;
}

Picture buttonFace(Vec3 colour) {
    Picture pic(kPanelSize);
    const Shape face = roundedBox(kMid, {0.46f, 0.42f}, 0.12f);
    const float pixel = 1.f / float(kPanelSize);
    pic.shade([&](Vec2 uv) {
        const float d = face(uv);
        // Turns distance into opacity over one pixel: 1 from half a pixel inside the edge, 0.5 on
        // it, 0 from half a pixel outside. The next line does the same for an edge 0.04 further
        // in, about 10 pixels of 256, where the rim gives way to the face.
        const float cover = glm::clamp(0.5f - d / pixel, 0.f, 1.f);
        const float inner = glm::clamp(0.5f - (d + 0.04f) / pixel, 0.f, 1.f);
        // Brightness runs from 0.8 at the bottom to 1.2 at the top, so light colours need the cap
        // at 1.
        const Vec3 lit = glm::min(colour * (0.8f + 0.4f * uv.y), Vec3(1.f));
        return Vec4(glm::mix(colour * 0.55f, lit, inner), cover);
    });
    pic.paint(roundedBox({0.5f, 0.74f}, {0.38f, 0.06f}, 0.06f), Vec4(1, 1, 1, 0.25f));
    return pic;
}

Picture panel() {
    Picture pic(kPanelSize);
    pic.paint(roundedBox(kMid, {0.48f, 0.48f}, 0.08f), Vec4(0.95f, 0.85f, 0.6f, 0.95f));
    // The smaller box leaves 0.04 of the light one showing all round as a border, about 10 pixels.
    pic.paint(roundedBox(kMid, {0.44f, 0.44f}, 0.06f), Vec4(0.16f, 0.12f, 0.1f, 0.92f));
    return pic;
}

Picture menuBackdrop() {
    // Painted at the widest phone screen's size, so it is never blown up on one.
    Picture pic(kBackdropWidth, kBackdropHeight);
    const float pixel = 1.f / float(kBackdropHeight);
    // The ridges' heights change along the picture only: one of each per column.
    std::vector<float> far(kBackdropWidth), near(kBackdropWidth);
    for (int x = 0; x < kBackdropWidth; ++x) {
        // The middle of the column, so that entry x describes the pixels whose uv.x falls in
        // column x.
        const float u = (float(x) + 0.5f) / float(kBackdropWidth);
        far[size_t(x)] = 0.45f + 0.12f * tiledFractal(Vec2(u * 6.f, 0.f), 6, 3, 131);
        near[size_t(x)] = 0.3f + 0.12f * tiledFractal(Vec2(u * 10.f, 0.f), 10, 3, 132);
    }
    pic.shade([&](Vec2 uv) {
        // Needs uv.x below 1: at exactly 1 the index would be one past the last column.
        const size_t column = size_t(uv.x * float(kBackdropWidth));
        const Vec3 dusk{0.98f, 0.62f, 0.3f}, sky{0.2f, 0.45f, 0.55f};
        Vec3 col = glm::mix(dusk, sky, glm::smoothstep(0.35f, 1.f, uv.y));
        // Two ridges of forest, the nearer one darker, and leaves across the bottom; their
        // edges are a pixel soft, so they stay smooth at any size.
        col = glm::mix(col, Vec3(0.25f, 0.35f, 0.3f),
                       glm::smoothstep(pixel, -pixel, uv.y - far[column]));
        // The limits are given high first, which turns the step round: 1 from a pixel below the
        // ridge, 0.5 on its edge and 0 from a pixel above. Mixed in after the far ridge, so the
        // near one covers it.
        const float underLeaves = glm::smoothstep(pixel, -pixel, uv.y - near[column]);
        if (underLeaves > 0.f) {  // the leaves' noise only where they show
            const Vec3 leaves =
                Vec3(0.1f, 0.2f, 0.12f) * (0.8f + 0.4f * tiledFractal(uv * 24.f, 24, 3, 133));
            col = glm::mix(col, leaves, underLeaves);
        }
        return Vec4(col, 1.f);
    });
    return pic;
}

Picture joystickBase() {
    Picture pic(kSize);
    pic.paint(circle(kMid, 0.46f), Vec4(0.1f, 0.1f, 0.1f, 0.35f));
    pic.paint(ring(kMid, 0.44f, 0.03f), Vec4(1, 1, 1, 0.6f));
    return pic;
}

Picture joystickKnob() {
    Picture pic(kSize);
    pic.paint(circle(kMid, 0.44f), Vec4(0.95f, 0.95f, 0.95f, 0.85f));
    // Off centre to the upper left and with a wide soft edge, so it reads as a shine on a round
    // knob.
    pic.paint(circle({0.42f, 0.58f}, 0.18f), Vec4(1, 1, 1, 0.5f), 0.1f);
    return pic;
}

}  // namespace stripes::art
