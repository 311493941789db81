// stripes in a browser page: the same run as on a desktop, driven by the browser's frames.
// The page passes the arguments (data folder, platform, canvas size); the data folder is the
// browser's persistent storage, mounted and read before main runs (shell/stripes.js).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runtime.h"
#include "app/web/WebProbe.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/store/PreferencesStore.h"

namespace {

using namespace stripes;

// The canvas fills the page; its pixels follow its size on the page and the pixel ratio.
void followCanvasSize(Runtime& runtime) {
    Window* window = Window::of(runtime.world());
    if (!window)
        return;
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return;
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = int(cssWidth * ratio + 0.5);
    const int height = int(cssHeight * ratio + 0.5);
    if (width > 0 && height > 0 && (width != window->width() || height != window->height()))
        window->resize(int(cssWidth + 0.5), int(cssHeight + 0.5));
}

void stop(const char* why) {
    std::fprintf(stderr, "stripes: %s\n", why);
    emscripten_cancel_main_loop();
    EM_ASM({ Module.stripesStopped&& Module.stripesStopped(UTF8ToString($0)); }, why);
}

void frame(void* arg) {
    auto& runtime = *static_cast<Runtime*>(arg);
    try {
        followCanvasSize(runtime);
        runtime.frame();
        EM_ASM({ Module.stripesFrameDrawn(); });
    } catch (const std::exception& e) {
        stop(e.what());
        return;
    }
    if (runtime.finished())
        stop("the game has ended");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "stripes: %s\n", error.c_str());
        return 2;
    }
    try {
        // The page lives as long as the run: it is never torn down.
        auto* runtime = new Runtime(*options);
        if (auto* store = runtime->world().service<PreferencesStore>())
            store->setSavedHook([] { EM_ASM({ Module.stripesPersist(); }); });
        runtime->start();
        setProbedRuntime(runtime);
        Log::info("Web build running");
        emscripten_set_main_loop_arg(frame, runtime, 0, true);
    } catch (const std::exception& e) {
        stop(e.what());
        return 2;
    }
    return 0;
}
