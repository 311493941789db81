#pragma once
// A hidden 1280x720 window with the renderer over a world of its own, for the render
// benchmarks: the gameplay-sized bench scene in it, or nothing, for a bench that lays out
// its own. Throws WindowError without a display.
#include <epoxy/gl.h>

#include <memory>
#include <optional>

#include "BenchScene.h"
#include "engine/core/Log.h"
#include "engine/gameplay/GameplaySystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace stripes::bench {

struct BenchRun {
    explicit BenchRun(std::optional<BenchCounts> scene = BenchCounts{}) {
        Log::setStderr(false);
        WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        window = std::make_unique<Window>(world, options);
        renderer = std::make_unique<Renderer>(world, *window);
        if (scene)
            buildBenchScene(world, *scene);
    }
    ~BenchRun() { Log::setStderr(true); }
    // One whole frame, waited for: the software GPU works until the pixels are done.
    void frame() {
        window->pumpEvents();
        world.frame(1.f / 60.f);
        glFinish();
    }

    World world;
    Input input{world};
    EventSystem events{world};
    GameplaySystem gameplay{world};
    ModelLibrary library{world};
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace stripes::bench
