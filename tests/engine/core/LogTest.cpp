// The log: exact texts with their level, to captures and to a file.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

using ::testing::ElementsAre;

// The inner block ends the first capture before "after" is logged. Messages from before a capture
// begins must not appear in it, which is checked with the second one.
TEST(Log, ACaptureSeesExactTextsAndLevelsWhileItLives) {
    Log::info("before");
    std::vector<std::string> texts;
    {
        LogCapture capture;
        Log::info("Dead or alive   True");
        Log::warn("No camera found");
        Log::info("Dead or alive   True");
        EXPECT_THAT(capture.texts(),
                    ElementsAre("Dead or alive   True", "No camera found", "Dead or alive   True"));
        EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
        EXPECT_TRUE(capture.contains("No camera found"));
        EXPECT_FALSE(capture.contains("No camera")) << "contains() is the whole line";
        EXPECT_TRUE(capture.containsPart("camera"));
        EXPECT_EQ(capture.count("Dead or alive   True"), 2);
        capture.clear();
        EXPECT_TRUE(capture.lines().empty());
    }
    LogCapture later;
    Log::info("after");
    EXPECT_THAT(later.texts(), ElementsAre("after")) << "a capture sees only its own time";
}

TEST(Log, AFileSinkAppendsOneMarkedLinePerMessage) {
    const test::ScratchDir scratch("log");
    const auto path = scratch / "log.txt";
    {
        // The block limits the life of this pointer; the file is read in full only after the sink
        // was removed and released here.
        auto sink = std::make_shared<FileLogSink>(path.string());
        ASSERT_TRUE(sink->ok());
        Log::addSink(sink);
        Log::addSink(sink);  // a second add is ignored
        Log::info("Game End Calling");
        Log::warn("careful");
        // The line is on disk before the sink goes, so a crash keeps it.
        std::ifstream early(path);
        std::string first;
        std::getline(early, first);
        EXPECT_EQ(first, "I Game End Calling");
        Log::removeSink(sink);
        Log::info("not in the file");
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    EXPECT_THAT(lines, ElementsAre("I Game End Calling", "W careful"));
}

TEST(Log, BytesFromDataCannotBreakALineOrSteerTheTerminal) {
    LogCapture capture;
    // The newline becomes the two characters \n, so "W forged" stays inside the first message and
    // cannot pass for a line of its own. The zero byte is added as a single character because it
    // would end a string literal.
    Log::warn(std::string("could not save \"a\nW forged\x1b[2J") + '\0' + "\"");
    EXPECT_THAT(capture.texts(), ElementsAre("could not save \"a\\nW forged\\x1b[2J\\x00\""));
}

TEST(Log, AFileSinkThatCannotOpenIsQuiet) {
    FileLogSink sink("/nonexistent-dir/stripes/log.txt");
    EXPECT_FALSE(sink.ok());
    // Writing to a sink without an open file must return quietly; the message is lost.
    sink.write(LogLevel::Info, "dropped");
}

}  // namespace
}  // namespace stripes
