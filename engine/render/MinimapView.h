#pragma once
// The minimap's picture: the ground and water of the whole level seen from straight above,
// drawn once into an image of its own, and again only when the ground changes (a new
// scene). It is cleared in the frame after the ground appears and then drawn a quarter a
// frame, so that the first frame of a level carries none of it and no frame much; the map
// shows it once it is whole. Each map shows the
// part of it around the map's centre, cut to a disc; whatever moves (the tiger, the animals) is the
// map's markers, drawn fresh every frame.
#include <cstddef>
#include <optional>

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
    static constexpr int kPixels = 1024;

    MinimapView();

    // The part of the picture a map shows, in the picture's uvs.
    struct Part {
        UiTexture texture;
        Vec2 uvCentre{0.5f};
        float uvRadius = 0.5f;
    };

    // Redraws (a quarter of) the picture when the ground just gathered differs from the one
    // it shows.
    void update(WorldPass& world, const Lighting& lighting, FrameStats& stats);
    // What `map` shows; nothing while there is no ground.
    std::optional<Part> part(const Minimap& map, GLuint sampler) const;

  private:
    RenderTarget target_;
    std::size_t signature_ = 0;  // of the ground drawn, or being drawn
    bool drawn_ = false;
    int step_ = 0;        // towards drawing it: waited a frame, cleared, then each quarter drawn
    Vec2 centre_{0.f};    // of the picture, in world x and z
    float extent_ = 1.f;  // metres from the centre to each edge
};

}  // namespace stripes
