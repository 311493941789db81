#include "engine/ui/PaintAhead.h"

namespace stripes {

PaintAhead::PaintAhead(std::vector<std::shared_ptr<Texture>> textures) {
#ifdef __EMSCRIPTEN__
    (void)textures;
#else
    thread_ = std::thread([this, textures = std::move(textures)] {
        for (const std::shared_ptr<Texture>& t : textures) {
            if (stop_)
                return;
            t->paint();
        }
    });
#endif
}

PaintAhead::~PaintAhead() {
    stop();
    finish();
}

void PaintAhead::finish() {
    if (thread_.joinable())
        thread_.join();
}

}  // namespace stripes
