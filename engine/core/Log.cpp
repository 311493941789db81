/*
 * Turns each message into one printable line and hands it to stderr and to the registered sinks.
 * The sink list and the stderr switch live in one shared state behind a mutex. Log::write holds
 * that mutex while it prints and copies the list, then calls the sinks without it. A LogCapture
 * joins the list through a small forwarding sink for as long as it lives.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Printable.h"

namespace stripes {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool toStderr = true;
};

LogState& state() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    return level == LogLevel::Info ? "I " : "W ";
}

}  // namespace

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warn(std::string_view text) {
    write(LogLevel::Warning, text);
}

void Log::write(LogLevel level, std::string_view raw) {
    // Messages carry names and keys from files; an entry stays one plain line whatever they hold.
    const std::string text = printable(raw);
    auto& s = state();
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        // The copy lets sinks run after the lock is released: a sink that logs or changes the list
        // would otherwise block on a mutex its own thread holds. The shared pointers also keep
        // each sink in the copy alive until its call returns.
        sinks = s.sinks;
        if (s.toStderr) {
            std::fprintf(stderr, "%s%.*s\n", prefix(level), int(text.size()), text.data());
        }
    }
    for (auto& sink : sinks)
        sink->write(level, text);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // A second entry for the same sink would give it every line twice.
    if (std::find(s.sinks.begin(), s.sinks.end(), sink) == s.sinks.end())
        s.sinks.push_back(sink);
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase(s.sinks, sink);
}

void Log::clearSinks() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
}

void Log::setStderr(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

// Appends to what the file already holds. If it cannot be opened, file_ stays null and write does
// nothing.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
}

FileLogSink::~FileLogSink() {
    if (file_)
        std::fclose(file_);
}

void FileLogSink::write(LogLevel level, std::string_view text) {
    if (!file_)
        return;
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    std::fprintf(file_, "%s%.*s\n", prefix(level), int(text.size()), text.data());
    std::fflush(file_);
}

namespace {
// A non-owning handle so the capture can register itself without owning itself.
struct CaptureForward : LogSink {
    LogCapture* target;
    explicit CaptureForward(LogCapture* t) : target(t) {}
    void write(LogLevel level, std::string_view text) override { target->write(level, text); }
};
}  // namespace

// The log shares ownership of the forwarder, not of the capture, so a capture can live on the
// stack.
LogCapture::LogCapture() : self_(std::make_shared<CaptureForward>(this)) {
    Log::addSink(self_);
}

LogCapture::~LogCapture() {
    // The forwarder holds a bare pointer to this capture, so it has to leave the list before the
    // capture is gone. If clearSinks already dropped it, this does nothing.
    Log::removeSink(self_);
}

void LogCapture::write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

bool LogCapture::containsPart(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(part) != std::string::npos; });
}

// Lines that came through the log are stored escaped, so text must be too: a logged tab is matched
// by a backslash and a t.
int LogCapture::count(std::string_view text) const {
    return int(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace stripes
