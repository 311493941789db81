/*
 * Paints square tiles from layers of repeating noise. Each function passes Picture::shade a lambda
 * that turns a texture coordinate into a colour: it mixes two or more tones by noise masks, or
 * starts from a plain grey, and finishes through opaque(). To meet itself at the edges, a pattern
 * needs noise whose repeat divides the factor uv is scaled by, and waves that fit a whole number
 * of times. Differing seeds keep the layers from lining up. The functions share no changing state
 * and can be called in any order.
 */
#include "game/art/SurfaceTextures.h"

#include <glm/gtc/constants.hpp>

#include "game/art/ArtNoise.h"

namespace stripes::art {
namespace {

constexpr int kSize = 128;

// The clamp matters because brightening can overshoot: a coat red of 0.98 times 1.1 is 1.078.
Vec4 opaque(Vec3 c) {
    return Vec4(glm::clamp(c, 0.f, 1.f), 1.f);
}

// Fine grain, so no surface reads as flat plastic.
float grain(Vec2 uv, std::uint32_t seed) {
    // The repeat of 32 matches the scale of 32, so the grain joins up at the edges.
    return tiledFractal(uv * 32.f, 32, 2, seed);
}

}  // namespace

Picture tigerFur(TigerSkin skin) {
    struct Colours {
        Vec3 coat, belly, stripe;
    };
    // Rows stand in the order of TigerSkin, which indexes them directly. A new skin needs its row
    // here, or the lookup runs past the array.
    static const Colours colours[] = {
        {{0.93f, 0.52f, 0.13f}, {0.97f, 0.93f, 0.85f}, {0.08f, 0.06f, 0.05f}},
        {{0.94f, 0.93f, 0.89f}, {1.f, 1.f, 1.f}, {0.33f, 0.33f, 0.36f}},
        {{0.98f, 0.78f, 0.4f}, {1.f, 0.96f, 0.86f}, {0.76f, 0.5f, 0.24f}},
        {{0.27f, 0.22f, 0.2f}, {0.52f, 0.47f, 0.42f}, {0.05f, 0.04f, 0.04f}},
    };
    const Colours& c = colours[int(skin)];
    Picture pic(kSize);
    pic.shade([&](Vec2 uv) {
        // Taking off 0.5 lets the noise push a stripe either way along v.
        const float bend = tiledFractal(uv * 4.f, 4, 2, 9) - 0.5f;
        // Nine bands to the tile and two sideways ripples, both whole numbers, so the stripes
        // close up at the edges.
        const float bands =
            0.5f + 0.5f * std::sin(glm::two_pi<float>() *
                                   (uv.y * 9.f + 0.6f * bend +
                                    0.08f * std::sin(glm::two_pi<float>() * 2.f * uv.x)));
        // Stripes taper and break up rather than ring the body like hoops.
        const float broken = tiledNoise(uv * Vec2(6.f, 12.f), 6, 13);
        // Where broken is 0 a band peaks at 0.72, short of the 0.8 threshold, and the stripe
        // vanishes; where it is 1 the peak is 1.12 and the stripe is wide.
        const float stripe = glm::smoothstep(0.8f, 0.86f, bands * (0.72f + 0.4f * broken));
        // Fully pale within 0.07 of u = 0.25 and gone by 0.14. The same mask removes the stripes
        // below.
        const float belly = 1.f - glm::smoothstep(0.07f, 0.14f, std::abs(uv.x - 0.25f));
        Vec3 col = glm::mix(c.coat, c.belly, belly);
        col = glm::mix(col, c.stripe, stripe * (1.f - belly));
        return opaque(col * (0.9f + 0.2f * grain(uv, 7)));
    });
    return pic;
}

Picture plainFur() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) {
        // Scaled eight times more in u than in v, so the noise is drawn out into hairs along v.
        const float streak = tiledFractal(uv * Vec2(32.f, 4.f), 4, 2, 21);
        return opaque(Vec3(0.82f + 0.18f * (0.6f * grain(uv, 3) + 0.4f * streak)));
    });
    return pic;
}

Picture bark() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) {
        // Ridges run up the trunk (v), split by dark furrows.
        const float ridge = tiledFractal(Vec2(uv.x * 16.f, uv.y * 2.f), 2, 3, 31);
        // Despite the name this is 0 in the furrows and 1 on the ridges, so mix() gives dark bark
        // where the noise is low.
        const float furrow = glm::smoothstep(0.35f, 0.5f, ridge);
        const Vec3 dark{0.22f, 0.15f, 0.1f}, light{0.55f, 0.42f, 0.3f};
        return opaque(glm::mix(dark, light, furrow) * (0.9f + 0.2f * grain(uv, 32)));
    });
    return pic;
}

Picture leaves() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) {
        const float clump = tiledFractal(uv * 8.f, 8, 3, 41);
        const float leaf = glm::smoothstep(0.4f, 0.55f, tiledNoise(uv * 24.f, 24, 42));
        const Vec3 shadow{0.12f, 0.3f, 0.1f}, lit{0.45f, 0.72f, 0.3f};
        // The weights add up to 1, so broad clumps decide most of the light and single leaves the
        // rest.
        return opaque(glm::mix(shadow, lit, clump * 0.7f + leaf * 0.3f));
    });
    return pic;
}

Picture rock() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) {
        const float body = tiledFractal(uv * 4.f, 4, 4, 51);
        // Cracks follow the lines where the noise passes through 0.5, fading out within 0.02
        // either side, which gives thin winding curves instead of blobs.
        const float crack =
            1.f - glm::smoothstep(0.f, 0.02f, std::abs(tiledNoise(uv * 6.f, 6, 52) - 0.5f));
        const Vec3 col = glm::mix(Vec3(0.45f, 0.44f, 0.42f), Vec3(0.75f, 0.73f, 0.7f), body);
        return opaque(col * (1.f - 0.4f * crack) * (0.92f + 0.16f * grain(uv, 53)));
    });
    return pic;
}

Picture grass() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) {
        const float patch = tiledFractal(uv * 4.f, 4, 3, 61);
        // The repeat is 8 because it has to divide both 64 and 8.
        const float blades = tiledNoise(Vec2(uv.x * 64.f, uv.y * 8.f), 8, 62);
        const Vec3 col = glm::mix(Vec3(0.3f, 0.52f, 0.2f), Vec3(0.52f, 0.72f, 0.3f), patch);
        return opaque(col * (0.85f + 0.3f * blades));
    });
    return pic;
}

Picture water() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) {
        // Bright threads where ripples cross, over deep blue.
        const float a = tiledFractal(uv * 4.f, 4, 3, 71), b = tiledFractal(uv * 4.f, 4, 3, 72);
        // Brightest where the two noises agree. The sixth power thins the lines: a difference of
        // 0.25 leaves 0.5 to the sixth, under 0.02.
        const float glint = std::pow(std::max(0.f, 1.f - std::abs(a - b) * 2.f), 6.f);
        const Vec3 deep{0.1f, 0.32f, 0.45f}, light{0.5f, 0.78f, 0.85f};
        return opaque(glm::mix(deep, light, 0.2f + 0.6f * glint));
    });
    return pic;
}

Picture dirt() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) {
        const float soil = tiledFractal(uv * 6.f, 6, 3, 81);
        // Only the peaks of the noise pass the threshold, which leaves scattered pebbles with
        // fairly crisp edges.
        const float pebble = glm::smoothstep(0.75f, 0.8f, tiledNoise(uv * 20.f, 20, 82));
        Vec3 col = glm::mix(Vec3(0.42f, 0.3f, 0.2f), Vec3(0.66f, 0.52f, 0.36f), soil);
        col = glm::mix(col, Vec3(0.72f, 0.68f, 0.62f), pebble);
        return opaque(col * (0.92f + 0.16f * grain(uv, 83)));
    });
    return pic;
}

Picture thatch() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) {
        // Bundles of straw in rows, each straw a streak down the slope (v).
        const float straw = tiledNoise(Vec2(uv.x * 48.f, uv.y * 4.f), 4, 91);
        // Six rows to the tile, each dimming to 0.75 where it meets the next.
        const float row = 0.75f + 0.25f * std::abs(std::sin(glm::pi<float>() * uv.y * 6.f));
        const Vec3 col = glm::mix(Vec3(0.55f, 0.42f, 0.2f), Vec3(0.9f, 0.78f, 0.45f), straw);
        return opaque(col * row);
    });
    return pic;
}

Picture wood() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) {
        // Six boards across v, each with its own shade and a grain along u.
        const float board = std::floor(uv.y * 6.f);
        const float inBoard = uv.y * 6.f - board;
        // Hashing the board's number gives one shade to the whole plank.
        const float shade = 0.85f + 0.2f * hashUnit(hash3(int(board), 0, 0, 101));
        // The shift by board number keeps the grain from running on across a joint.
        const float lines = tiledNoise(Vec2(uv.x * 4.f, uv.y * 60.f + board * 7.f), 4, 102);
        // 1 on the face of a board and 0 at its joints; the second smoothstep has its edges
        // swapped so that it falls. Joints keep 0.35 of the brightness.
        const float gap =
            glm::smoothstep(0.f, 0.06f, inBoard) * glm::smoothstep(1.f, 0.94f, inBoard);
        const Vec3 col = glm::mix(Vec3(0.45f, 0.3f, 0.18f), Vec3(0.68f, 0.5f, 0.32f), lines);
        return opaque(col * shade * (0.35f + 0.65f * gap));
    });
    return pic;
}

Picture cloth() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) {
        // A plain weave: threads alternating over and under.
        const int x = int(uv.x * 64.f), y = int(uv.y * 64.f);
        // Threads are two of the 128 pixels wide, and their even number keeps the alternation
        // going across the tile's edge.
        const float weave = (x + y) % 2 ? 0.93f : 1.f;
        return opaque(Vec3(weave * (0.9f + 0.1f * grain(uv, 111))));
    });
    return pic;
}

Picture groundDetail() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) {
        const float patch = tiledFractal(uv * 4.f, 4, 3, 131);
        const float blades = tiledNoise(uv * Vec2(48.f, 48.f), 48, 132);
        // Bare patches show only where the noise is high, and are tinted at most 60% towards
        // earth.
        const float bare = glm::smoothstep(0.62f, 0.7f, tiledFractal(uv * 3.f, 3, 2, 133));
        const Vec3 col = glm::mix(Vec3(0.8f + 0.2f * patch), Vec3(1.f, 0.88f, 0.72f), bare * 0.6f);
        return opaque(col * (0.88f + 0.12f * blades));
    });
    return pic;
}

Picture neutral() {
    Picture pic(kSize);
    pic.shade([](Vec2 uv) { return opaque(Vec3(0.72f + 0.1f * grain(uv, 121))); });
    return pic;
}

}  // namespace stripes::art
