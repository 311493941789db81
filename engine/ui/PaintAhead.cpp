#include "engine/ui/PaintAhead.h"

#include <system_error>

namespace stripes {

PaintAhead::PaintAhead(std::vector<std::shared_ptr<Texture>> textures) {
#ifdef __EMSCRIPTEN__
    (void)textures;
#else
    try {
        thread_ = std::thread([this, textures = std::move(textures)] {
            for (const std::shared_ptr<Texture>& t : textures) {
                if (stop_)
                    return;
                t->paint();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: each picture is painted when first drawn, as in a browser.
    }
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
