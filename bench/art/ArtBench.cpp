// What the art costs: the models and their posers, every texture (the scenes' list included)
// listed and then painted, every sound of the game's clips, and all three together as the app
// runs them at start-up (where the textures wait to be painted until something needs them).
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClips.h"
#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiAssets.h"
#include "game/art/Art.h"

namespace stripes {
namespace {

const char* const kAssets = STRIPES_SOURCE_DIR "/assets";

void Models(benchmark::State& state) {
    for (auto _ : state) {
        World world;
        ModelLibrary library(world);
        registerModels(library);
        benchmark::DoNotOptimize(library.find("tiger"));
    }
}
BENCHMARK(Models)->Unit(benchmark::kMillisecond);

void Textures(benchmark::State& state) {
    for (auto _ : state) {
        World world;
        UiAssets ui(world);
        ui.load(kAssets);
        ModelLibrary library(world);
        for (const auto& texture : registerTextures(library, &ui))
            texture->paint();
        benchmark::DoNotOptimize(library.texture("tiger_orange")->pixels().data());
    }
}
BENCHMARK(Textures)->Unit(benchmark::kMillisecond);

// The menu's backdrop alone: the largest picture, and the first screen waits for it.
void Backdrop(benchmark::State& state) {
    World world;
    ModelLibrary library(world);
    for (auto _ : state) {
        registerTextures(library, nullptr);  // a fresh painter each time
        library.texture("backdrop")->paint();
        benchmark::DoNotOptimize(library.texture("backdrop")->pixels().data());
    }
}
BENCHMARK(Backdrop)->Unit(benchmark::kMillisecond);

void Sounds(benchmark::State& state) {
    AudioClips clips = AudioClips::load(std::string(kAssets) + "/audio/clips.json");
    for (auto _ : state) {
        synthesiseSounds(clips);
        benchmark::DoNotOptimize(clips.find("menumusic")->samples.data());
    }
}
BENCHMARK(Sounds)->Unit(benchmark::kMillisecond);

void StartUp(benchmark::State& state) {
    for (auto _ : state) {
        World world;
        UiAssets ui(world);
        ui.load(kAssets);
        ModelLibrary library(world);
        AudioClips clips = AudioClips::load(std::string(kAssets) + "/audio/clips.json");
        buildArt(library, &clips, &ui);
        benchmark::DoNotOptimize(clips.find("menumusic")->samples.data());
    }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stripes
