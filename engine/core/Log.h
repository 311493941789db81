#pragma once
// The game's log: one line per message, "I " or "W " before the text. Messages are shown
// through printable(), so whatever bytes they carry cannot break a line or steer a terminal.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace stripes {

enum class LogLevel { Info, Warning };

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

class Log {
  public:
    static void info(std::string_view text);
    static void warn(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Sinks are shared: the same sink may be added once; removal is by identity.
    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    static void clearSinks();

    // The stderr sink is on by default; tests and tools may silence it.
    static void setStderr(bool on);
};

// Writes each line to a file, flushed per line so nothing is lost when the process dies.
class FileLogSink : public LogSink {
  public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void write(LogLevel level, std::string_view text) override;
    bool ok() const { return file_ != nullptr; }

  private:
    std::FILE* file_ = nullptr;
};

// Collects lines while it lives; used by tests and by scripted runs.
class LogCapture : public LogSink {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(LogLevel level, std::string_view text) override;
    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;      // a line equal to text
    bool containsPart(std::string_view part) const;  // a line that contains part
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    std::shared_ptr<LogSink> self_;
    std::vector<Line> lines_;
};

}  // namespace stripes
