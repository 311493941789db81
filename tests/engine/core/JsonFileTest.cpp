/*
 * Checks how JSON text and files are read and how failures are reported. Text goes through
 * parseJson and files through readJsonFile, and each expected error begins with the name of its
 * source.
 */
#include "engine/core/JsonFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/LoadError.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Arrays inside each other: nested(3) gives "[[[]]]".
std::string nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

TEST(JsonFile, NestingIsCappedAtTheDeepestOurFormatsUse) {
    EXPECT_NO_THROW(parseJson(nested(kMaxJsonDepth), "ok.json"));
    EXPECT_EQ(loadError([] { parseJson(nested(kMaxJsonDepth + 1), "deep.json"); }),
              "deep.json: nested deeper than 64 levels");
    // Deep enough to overflow the stack of any reader that walks it.
    EXPECT_EQ(loadError([] { parseJson(R"({"a": )" + nested(200000) + "}", "deep.json"); }),
              "deep.json: nested deeper than 64 levels");
}

TEST(JsonFile, ErrorsNameTheFileAndWhereThereIsOneTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Parts of the messages are compared, since the parser may add more. The second text has 11
    // characters, so its error is at column 12, where the input ends; for empty text that is
    // column 1.
    const Case cases[] = {
        {R"({"a": 1, "referenceWidth": 1e999})",
         "x.json: field \"referenceWidth\": number overflow parsing '1e999'"},
        {R"({"a": [1, 2)", "x.json: not valid JSON: parse error at line 1, column 12"},
        {"", "x.json: not valid JSON: parse error at line 1, column 1"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(loadError([&] { parseJson(c.text, "x.json"); }), HasSubstr(c.message))
            << c.text;
}

TEST(JsonFile, OnlyAFileIsRead) {
    const ScratchDir dir("json");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // it is read.
    std::ofstream(dir / "good.json") << R"({"a": 1})";
    EXPECT_EQ(readJsonFile(dir / "good.json")["a"], 1);
    // /dev/zero can be opened but never ends, so it has to be refused before any reading.
    for (const fs::path& notAFile : {dir.path(), fs::path("/dev/zero"), dir / "missing.json"}) {
        EXPECT_EQ(loadError([&] { readJsonFile(notAFile); }),
                  notAFile.string() + ": cannot be read (not a file)");
    }
}

}  // namespace
}  // namespace stripes::test
