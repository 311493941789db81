#include "engine/render/MinimapView.h"

#include <algorithm>
#include <cmath>

#include "engine/gameplay/Minimap.h"
#include "engine/render/WorldPass.h"

namespace stripes {
namespace {

// Enough for a sharp map on a phone; more only costs.
constexpr int kLargest = 512;
// Heights the map sees, above and below its centre.
constexpr float kReach = 300.f;

}  // namespace

UiTexture MinimapView::request(const Minimap& map, float pixels, GLuint sampler) {
    const int size = std::clamp(int(std::ceil(pixels / 64.f)) * 64, 64, kLargest);
    const size_t i = requests_.size();
    requests_.push_back({map.center(), map.range});
    if (pictures_.size() <= i)
        pictures_.push_back(std::make_unique<Picture>());
    Picture& p = *pictures_[i];
    if (p.target.width() != size) {
        p.target.ensure(size, size);
        p.age = kFramesPerPicture;
    }
    return {p.target.colorTexture(), sampler};
}

void MinimapView::render(WorldPass& world, const Lighting& lighting, FrameStats& stats) {
    for (size_t i = 0; i < requests_.size(); ++i) {
        const Request& r = requests_[i];
        Picture& p = *pictures_[i];
        if (++p.age < kFramesPerPicture)
            continue;
        p.age = 0;
        p.target.bind();
        glClearColor(0.22f, 0.34f, 0.2f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const CameraView view =
            CameraView::overhead(r.centre, r.range, r.centre.y - kReach, r.centre.y + kReach);
        world.draw(view, lighting, 0.f, {.sky = false, .fog = false, .shadows = false}, stats);
    }
    requests_.clear();
}

}  // namespace stripes
