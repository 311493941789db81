#include "engine/render/MinimapView.h"

#include <algorithm>

#include "engine/gameplay/Minimap.h"
#include "engine/render/WorldPass.h"

namespace stripes {
namespace {

// Room around the ground, so a map near its edge still shows some grass past it.
constexpr float kMargin = 4.f;
// Heights the picture sees.
constexpr float kLowest = -1000.f, kHighest = 1000.f;
// Depth in 16 bits still tells heights 3 cm apart across the view's 2 km.
constexpr TargetFormat kFormat{.mipmaps = true, .shallowDepth = true};

}  // namespace

MinimapView::MinimapView() {
    // Made here, at start-up, rather than in the first seconds of play: the picture (which a
    // software GL spends milliseconds making) and what makes its mipmaps, which it builds the
    // first time it is asked to for each kind of picture (about 0.1 s).
    target_.ensure(kPixels, kPixels, kFormat);
    target_.dropDepth();
    glBindTexture(GL_TEXTURE_2D, target_.colorTexture());
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void MinimapView::update(WorldPass& world, const Lighting& lighting, FrameStats& stats) {
    const auto area = world.groundArea();
    const std::size_t signature = world.groundSignature();
    if (!area) {
        drawn_ = false;
        step_ = 0;
        return;
    }
    if (signature != signature_) {
        signature_ = signature;
        drawn_ = false;
        step_ = 0;
    }
    if (drawn_)
        return;
    // The frame that brings a new ground has enough to do: the picture starts with the next,
    // which clears it, and the one after draws its first quarter.
    if (step_ == 0) {
        ++step_;
        return;
    }
    if (step_ == 1) {
        ++step_;
        centre_ = (area->first + area->second) * 0.5f;
        const Vec2 half = (area->second - area->first) * 0.5f;
        extent_ = std::max(half.x, half.y) + kMargin;
        target_.ensure(kPixels, kPixels, kFormat);
        target_.bind();
        glClearColor(0.22f, 0.34f, 0.2f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    target_.bind();
    // A quarter at a time, each seen on its own so the ground's pieces outside it are left
    // out: a software rasteriser keeps every triangle of a pass until the pass is drawn, and
    // the whole ground seen at once is about 10 MB of them.
    constexpr int kHalf = kPixels / 2;
    const int quarter = step_++ - 2;
    const Vec2 corner(quarter % 2, quarter / 2);
    const Vec2 centre = centre_ + (corner - 0.5f) * extent_;
    const CameraView view =
        CameraView::overhead(Vec3(centre.x, 0.f, centre.y), extent_ * 0.5f, kLowest, kHighest);
    glViewport(int(corner.x) * kHalf, int(corner.y) * kHalf, kHalf, kHalf);
    glEnable(GL_SCISSOR_TEST);
    glScissor(int(corner.x) * kHalf, int(corner.y) * kHalf, kHalf, kHalf);
    // Drawn once for the ground, it shows the ground whole: the very banks its water meets.
    world.draw(view, lighting, 0.f,
               {.sky = false, .fog = false, .shadows = false, .models = false, .farMeshes = false},
               stats);
    glFinish();
    glDisable(GL_SCISSOR_TEST);
    if (quarter < 3)
        return;
    // The depth buffer goes before the mipmaps come, so the two never take room at once.
    target_.dropDepth();
    // Shown much smaller than it is drawn: mipmaps keep it from shimmering.
    glBindTexture(GL_TEXTURE_2D, target_.colorTexture());
    glGenerateMipmap(GL_TEXTURE_2D);
    drawn_ = true;
}

std::optional<MinimapView::Part> MinimapView::part(const Minimap& map, GLuint sampler) const {
    if (!drawn_)
        return std::nullopt;
    const Vec3 c = map.center();
    const float span = 2.f * extent_;
    return Part{{target_.colorTexture(), sampler},
                (Vec2(c.x, c.z) - centre_) / span + 0.5f,
                map.range / span};
}

}  // namespace stripes
