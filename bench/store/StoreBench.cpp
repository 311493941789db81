// Cost of saved progress: a durable write (one transaction, synced to disk) and a read from the
// in-memory copy. Set STRIPES_BENCH_DIR to measure on a particular disk; the default is the
// system's temporary directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/PreferencesStore.h"

namespace {

// A store holding the keys a played-through game has, in a directory of its own.
class BenchStore {
  public:
    BenchStore() {
        const char* base = getenv("STRIPES_BENCH_DIR");
        std::string pattern =
            ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
             "stripes-bench-XXXXXX")
                .string();
        dir_ = mkdtemp(pattern.data());
        store_ = stripes::PreferencesStore::open(dir_ / "prefs.sqlite");
        for (const char* key :
             {"CurrentLevel", "totalLevels", "UserCash", "SelectedBus", "SelectedMode", "Sound",
              "Music", "AlreadyRated", "NoticeShown", "BoneGet", "TotalBoneGet", "SetHome",
              "RemainingTime", "Bus2Status", "Bus3Status", "Bus4Status"}) {
            store_->setInt(key, 1);
        }
    }
    ~BenchStore() {
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    stripes::PreferencesStore& store() { return *store_; }

  private:
    std::filesystem::path dir_;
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
