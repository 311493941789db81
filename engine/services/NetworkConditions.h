#pragma once
// How the simulated ad network behaves: how often a request is filled, how long an answer
// takes, what a failed request reports, and the seed that makes a run repeatable.
//
// Read from the settings with one prefix per client ("Ad" for the mediation network,
// "Native" for native ads). Values are texts in settings.json; a key that is absent keeps its
// default:
//   "<prefix>FillRate"            0..1          (default "1")
//   "<prefix>LatencySeconds"      >= 0          (default "1")
//   "<prefix>FailureCode"         whole number  (default "509")
//   "<prefix>FailureDescription"  text          (default "No fill")
//   "<prefix>Seed"                whole number >= 0 (default "1")
#include <cstdint>
#include <string>
#include <string_view>

namespace stripes {

class Settings;

struct NetworkConditions {
    double fillRate = 1.0;
    double latencySeconds = 1.0;
    int failureCode = 509;
    std::string failureDescription = "No fill";
    std::uint64_t seed = 1;

    // A malformed value throws SceneError naming the key and what it must be.
    static NetworkConditions fromSettings(const Settings& settings, std::string_view prefix);
};

}  // namespace stripes
