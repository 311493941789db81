// A crowded level: every animal starts its run sound anew each frame on a full mixer, so each
// start steals a voice. The time is one frame of the world with N such sources.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

void OneShotEveryFrame(benchmark::State& state) {
    World world;
    AudioClips clips;
    clips.add("run", 0.5);
    clips.add("gameplaymusic", 64.0);
    AudioSystem audio(world, std::move(clips), true);
    Object& manager = world.create("SoundManager");
    auto& music = manager.add<AudioSource>();
    music.setClip(audio.clip("gameplaymusic"));
    music.setLoop(true);
    world.awaken(manager);

    std::vector<AudioSource*> animals;
    for (int i = 0; i < state.range(0); ++i) {
        Object& o = world.create("animal" + std::to_string(i));
        animals.push_back(&o.add<AudioSource>());
        animals.back()->setPlayOnAwake(false);
        world.awaken(o);
    }
    const AudioClipRef run = audio.clip("run");
    for (auto _ : state) {
        for (AudioSource* a : animals)
            a->playOneShot(run);
        world.frame(0.02f);
    }
    if (!music.isPlaying())
        state.SkipWithError("the music lost its voice");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(OneShotEveryFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace stripes
