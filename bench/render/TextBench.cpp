// A screen full of text under the software GPU (Mesa llvmpipe under Xvfb) at 1280x720: thirty
// lines of small labels and three large titles over a panel, each frame drawn and waited for.
// Run with: xvfb-run -a -s "-screen 0 1920x1080x24" bench_render --benchmark_filter=Text
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "BenchRun.h"
#include "engine/ui/Canvas.h"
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
    std::unique_ptr<bench::BenchRun> run;
    try {
        run = std::make_unique<bench::BenchRun>(std::nullopt);
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    World& world = run->world;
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
    for (int i = 0; i < 10; ++i)
        run->frame();
    for (auto _ : state)
        run->frame();
    state.counters["quads"] = run->renderer->stats().uiQuads;
    state.counters["cpu_ms"] = run->renderer->stats().cpuMilliseconds;
}
BENCHMARK(BM_TextHeavyUiFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace stripes
