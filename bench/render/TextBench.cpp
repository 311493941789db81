// A screen full of text under the software GPU (Mesa llvmpipe under Xvfb) at 1280x720: thirty
// lines of small labels and three large titles over a panel, each frame drawn and waited for.
// Run with: xvfb-run -a -s "-screen 0 1920x1080x24" bench_render --benchmark_filter=Text
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace stripes {
namespace {

Object& anchoredTop(World& world, Object& parent, float y, float height) {
    Object& o = world.create("Line", &parent);
    UiRect& r = o.add<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = Vec2(0.5f, 1.f);
    r.anchoredPosition = Vec2(0.f, y);
    r.sizeDelta = Vec2(1800.f, height);
    r.refresh();
    return o;
}

void BM_TextHeavyUiFrame(benchmark::State& state) {
    Log::setStderr(false);
    World world;
    Input input{world};
    EventSystem events{world};
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    try {
        WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        window = std::make_unique<Window>(world, options);
        renderer = std::make_unique<Renderer>(world, *window);
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    Object& ui = world.create("Canvas");
    ui.add<Canvas>();
    world.awaken(ui);
    anchoredTop(world, ui, 0.f, 1080.f).add<Image>().color = Color{0.2f, 0.15f, 0.1f, 1.f};
    float y = -10.f;
    for (int i = 0; i < 3; ++i, y -= 80.f) {
        Text& t = anchoredTop(world, ui, y, 80.f).add<Text>();
        t.text = "LEVEL COMPLETE! Select level";
        t.fontSize = 64;
    }
    for (int i = 0; i < 30; ++i, y -= 26.f) {
        Text& t = anchoredTop(world, ui, y, 26.f).add<Text>();
        t.text =
            "WASD / arrows move   Shift walks   C crouches   Space jumps   F attacks   P pauses";
        t.fontSize = 20 + i % 8;
    }
    for (int i = 0; i < 10; ++i) {
        window->pumpEvents();
        world.frame(1.f / 60.f);
        glFinish();
    }
    for (auto _ : state) {
        window->pumpEvents();
        world.frame(1.f / 60.f);
        glFinish();
    }
    state.counters["quads"] = renderer->stats().uiQuads;
    state.counters["cpu_ms"] = renderer->stats().cpuMilliseconds;
    Log::setStderr(true);
}
BENCHMARK(BM_TextHeavyUiFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace stripes
