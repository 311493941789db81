#pragma once
// The game-analytics client: progression events (a status and the level as text), each
// appended as one JSON line to analytics.jsonl in the data directory and flushed at once, so
// nothing is lost when the game is killed:
//   {"status":"Complete","level":"3","time":1766438400}
// A service; when the file cannot be written it warns once and keeps the events in memory.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stripes {

class World;

inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

enum class ProgressionStatus { Start, Complete, Fail };
const char* progressionStatusName(ProgressionStatus status);  // "Start", "Complete", "Fail"

struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string level;
    long long time = 0;  // unix seconds
};

class Analytics {
  public:
    using UnixClock = std::function<long long()>;

    // `clock` gives the time of each event; the wall clock by default.
    Analytics(World& world, const std::filesystem::path& dataDir, UnixClock clock = {});
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Null in a world without one.
    static Analytics* of(World& world);

    void initialise();
    bool initialised() const { return initialised_; }

    void progressionEvent(ProgressionStatus status, std::string level);

    // Every event of this run, in order.
    const std::vector<ProgressionEvent>& events() const { return events_; }
    const std::filesystem::path& file() const { return path_; }

  private:
    void append(const ProgressionEvent& event);

    World& world_;
    std::filesystem::path path_;
    UnixClock clock_;
    std::FILE* file_ = nullptr;
    bool warned_ = false;
    bool initialised_ = false;
    std::vector<ProgressionEvent> events_;
};

}  // namespace stripes
