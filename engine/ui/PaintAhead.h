#pragma once
// Paints textures on a thread of its own, one after another, so that the screens after the
// first find their pictures ready instead of painting them in the frame that shows them. A
// texture already painted is passed over; one a frame asks for while it is being painted is
// waited for, never painted twice; the textures' pixels must not be replaced (setPixels,
// setPainter, sharePixels) while it runs. Without threads (a browser page, or none to be had) it
// does nothing: each picture is painted when first drawn.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/ui/Texture.h"

namespace stripes {

class PaintAhead {
  public:
    // Starts painting `textures` in their order.
    explicit PaintAhead(std::vector<std::shared_ptr<Texture>> textures);
    // Stops after the picture at hand, and waits for it.
    ~PaintAhead();
    PaintAhead(const PaintAhead&) = delete;
    PaintAhead& operator=(const PaintAhead&) = delete;

    // Paints no more after the picture at hand.
    void stop() { stop_ = true; }
    // Waits until every texture is painted (or painting stopped).
    void finish();

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace stripes
