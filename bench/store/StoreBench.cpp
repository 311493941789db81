// Cost of saved progress: a durable write (one transaction, synced to disk) and a read from the
// in-memory copy. Set STRIPES_BENCH_DIR to measure on a particular disk; the default is the
// system's temporary directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/PreferencesStore.h"
#include "tests/support/ScratchDir.h"

namespace {

// A store holding the keys a played-through game has, in a directory of its own.
class BenchStore {
  public:
    BenchStore() {
        store_ = stripes::PreferencesStore::open(dir_ / "prefs.sqlite");
        for (const char* key :
             {"CurrentLevel", "totalLevels", "UserCash", "SelectedBus", "SelectedMode", "Sound",
              "Music", "AlreadyRated", "NoticeShown", "BoneGet", "TotalBoneGet", "SetHome",
              "RemainingTime", "Bus2Status", "Bus3Status", "Bus4Status"}) {
            store_->setInt(key, 1);
        }
    }
    stripes::PreferencesStore& store() { return *store_; }

  private:
    static std::filesystem::path base() {
        const char* chosen = getenv("STRIPES_BENCH_DIR");
        return chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
    }
    const stripes::test::ScratchDir dir_{"bench-store", base()};  // outlives the store in it
    std::unique_ptr<stripes::PreferencesStore> store_;
};

void BM_DurableWrite(benchmark::State& state) {
    BenchStore bench;
    int cash = 0;
    for (auto _ : state)
        bench.store().setInt("UserCash", cash += 500);
}
BENCHMARK(BM_DurableWrite)->Unit(benchmark::kMicrosecond);

void BM_CachedRead(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.store().getInt("TotalBoneGet", 0));
}
BENCHMARK(BM_CachedRead);

}  // namespace
