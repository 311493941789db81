#pragma once
// The game's random numbers: one seeded generator, so a run can be repeated.
#include <cstdint>
#include <random>

namespace stripes {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // A uniformly drawn integer from the half-open range [lo, hi); lo when the range is empty.
    int range(int lo, int hi);
    float range(float lo, float hi);  // [lo, hi)

  private:
    std::mt19937_64 engine_;
};

}  // namespace stripes
