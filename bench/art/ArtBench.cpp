// What the art costs at start-up: the models and their posers, every texture (the scenes'
// list included), every sound of the game's clips, and all three together as the app runs it.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClips.h"
#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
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
        registerTextures(library, &ui);
        benchmark::DoNotOptimize(library.texture("tiger_orange"));
    }
}
BENCHMARK(Textures)->Unit(benchmark::kMillisecond);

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
        buildArt(library, clips, &ui);
        benchmark::DoNotOptimize(clips.find("menumusic")->samples.data());
    }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stripes
