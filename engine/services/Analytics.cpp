/*
 * Records progression events in memory and appends each one as a line of JSON to a file in the
 * data directory. progressionEvent stamps the event with clock_, stores it in events_ and passes
 * it to append; when the file cannot be opened or written, the copy in memory remains.
 */
#include "engine/services/Analytics.h"

#include <chrono>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

long long unixNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

}  // namespace

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            break;
    }
    return "Fail";
}

Analytics::Analytics(World& world, const std::filesystem::path& dataDir, UnixClock clock)
    : world_(world), path_(dataDir / kAnalyticsFileName), clock_(std::move(clock)) {
    if (!clock_)
        clock_ = unixNow;
    // The error code is not looked at: if the directory is missing, the open below fails and gives
    // the warning.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Append mode keeps the lines of earlier runs.
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        warned_ = true;
        Log::warn("Analytics: cannot write " + path_.string() +
                  "; events are kept for this run only");
    }
    world_.provide<Analytics>(*this);
}

Analytics::~Analytics() {
    world_.withdraw<Analytics>(*this);
    if (file_)
        std::fclose(file_);
}

Analytics* Analytics::of(World& world) {
    return world.service<Analytics>();
}

void Analytics::initialise() {
    if (!initialised_)
        Log::info("Analytics initialised");
    initialised_ = true;
}

void Analytics::progressionEvent(ProgressionStatus status, std::string level) {
    events_.push_back(ProgressionEvent{status, std::move(level), clock_()});
    append(events_.back());
}

void Analytics::append(const ProgressionEvent& event) {
    if (!file_)
        return;
    // The ordered type writes the fields in the order they are set here, and dump escapes line
    // breaks in the level name, so an event takes one line.
    nlohmann::ordered_json line;
    line["status"] = progressionStatusName(event.status);
    line["level"] = event.level;
    line["time"] = event.time;
    const std::string text = line.dump() + "\n";
    // Flushed per line: a killed game keeps every event written before it died.
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
    // warned_ limits this to one warning, while later events are still tried.
    if (!written && !warned_) {
        warned_ = true;
        Log::warn("Analytics: writing " + path_.string() + " failed; later events may be lost");
    }
}

}  // namespace stripes
