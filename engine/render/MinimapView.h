#pragma once
// The minimap's picture: the world seen from straight above around the map's centre, drawn
// into a small image of its own that the UI then shows, cut to a disc, in the map's
// rectangle. The picture is redrawn every few frames: from above the world barely changes in
// a frame, and the markers on it are drawn fresh every frame anyway.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/UiPainter.h"

namespace stripes {

class Minimap;
class WorldPass;
struct FrameStats;
struct Lighting;

class MinimapView {
  public:
    // The picture to show for `map` in a rectangle of `pixels` across; drawn by render().
    UiTexture request(const Minimap& map, float pixels, GLuint sampler);
    // Draws the pictures asked for since the last call.
    void render(WorldPass& world, const Lighting& lighting, FrameStats& stats);

  private:
    static constexpr int kFramesPerPicture = 4;

    struct Request {
        Vec3 centre{0.f};
        float range = 0.f;
    };
    struct Picture {
        RenderTarget target;
        int age = kFramesPerPicture;  // frames since drawn
    };
    std::vector<std::unique_ptr<Picture>> pictures_;
    std::vector<Request> requests_;
};

}  // namespace stripes
