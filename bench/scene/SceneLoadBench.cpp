// Loading a large scene: 5,000 objects with a behaviour each, half of them referencing others.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/JsonFile.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

struct Marker : Behaviour {
    int value = 0;
    Ref<Object> other;
};

// Registers Marker before any load, so that the scene's components can be found by type name. The
// count is rounded down to whole groups of one parent and four children: 5000 gives 1000 groups,
// with 4000 markers on the children.
void writeScene(const std::filesystem::path& root, int objects) {
    TypeRegistry::global()
        .add<Marker>("Marker")
        .field("value", &Marker::value)
        .field("other", &Marker::other);
    std::filesystem::create_directories(root / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // SceneManager is made.
    std::ofstream(root / "scenes" / "build.json") << R"({"scenes": ["Big"]})";
    Json list = Json::array();
    for (int i = 0; i < objects / 5; ++i) {
        Json group = {{"name", "G" + std::to_string(i)},
                      {"position", {i, 0, 0}},
                      {"children", Json::array()}};
        for (int c = 0; c < 4; ++c) {
            Json comp = {{"type", "Marker"}, {"value", c}};
            // Children 0 and 2 refer to their own group, 2000 references in all. Group names are
            // unique, while C0 to C3 recur in every group.
            if (c % 2 == 0)
                comp["other"] = "G" + std::to_string(i);
            group["children"].push_back({{"name", "C" + std::to_string(c)},
                                         {"position", {0, c, 0}},
                                         {"components", Json::array({comp})}});
        }
        list.push_back(group);
    }
    std::ofstream(root / "scenes" / "Big.json") << Json{{"objects", list}}.dump();
}

void LoadScene5000(benchmark::State& state) {
    // Declared first and so destroyed last, after the manager and the world that use it.
    const test::ScratchDir root("bench-scene");
    writeScene(root, 5000);
    World world;
    SceneManager scenes(world, root);
    for (auto _ : state) {
        scenes.loadNow(0);
        benchmark::DoNotOptimize(world.roots().size());
    }
    state.SetLabel("5,000 objects");
}
BENCHMARK(LoadScene5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stripes
