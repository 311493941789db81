// What leaves a frame: PNG screenshots on request and by F12, the inspector overlay on F1,
// and shaders that build for desktop GL and for phones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderWorld.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ShaderSources.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {
namespace {

namespace fs = std::filesystem;

struct PngSize {
    bool png = false;
    int width = 0, height = 0;
};

// Reads a PNG's first 24 bytes: the signature, then the header chunk, whose width starts at byte
// 16 and height at byte 20. A missing or shorter file fails the stream, so `png` stays false, and
// bytes that were not read count as zero.
PngSize readPngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // PNG numbers are stored with the highest byte first. A width of 1560 is 00 00 06 18, which
    // gives 6 * 256 + 24.
    auto be32 = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
               int(head[at + 3]);
    };
    PngSize s;
    s.png = in && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
    s.width = be32(16);
    s.height = be32(20);
    return s;
}

class FrameOutput : public RenderWorld {
  protected:
    // Declared before `folder`, whose initialiser reads it; members are built in the order they
    // are declared.
    const ScratchDir scratch{"render"};
    const fs::path folder = scratch / "shots";  // not made yet
};

TEST_F(FrameOutput, AScreenshotIsAPngOfTheWholeFrame) {
    STRIPES_OPEN_OR_SKIP(1560, 720);
    frame();
    // Neither of the two nested `shots` folders exists yet, so success means that screenshot()
    // made both.
    const fs::path file = folder / "shots" / "menu.png";
    ASSERT_TRUE(renderer->screenshot(file));
    const PngSize s = readPngSize(file);
    EXPECT_TRUE(s.png);
    EXPECT_EQ(s.width, 1560);
    EXPECT_EQ(s.height, 720);
}

TEST_F(FrameOutput, AScreenshotThatCannotBeWrittenIsAWarningNotACrash) {
    STRIPES_OPEN_OR_SKIP();
    frame();
    LogCapture log;
    fs::create_directories(folder);
    // A plain file stands where the path below needs a folder, so the write must fail whatever
    // rights the user has. The unnamed stream closes at the end of the statement, so the file is
    // there before the call.
    std::ofstream(folder / "file") << "x";
    EXPECT_FALSE(renderer->screenshot(folder / "file" / "shot.png"));
    EXPECT_TRUE(log.containsPart("Could not write the screenshot"));
}

TEST_F(FrameOutput, F12PutsAScreenshotInTheScreenshotFolder) {
    STRIPES_OPEN_OR_SKIP();
    fs::create_directories(folder);
    renderer->setScreenshotFolder(folder);
    // F12 is down for one frame and up for the next. The single file counted below shows that
    // neither the release nor the second frame takes another picture.
    input->feedKey(Key::F12, true);
    frame();
    input->feedKey(Key::F12, false);
    frame();
    int shots = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_TRUE(readPngSize(entry.path()).png);
        ++shots;
    }
    EXPECT_EQ(shots, 1);
}

TEST_F(FrameOutput, F1ShowsAndHidesTheInspector) {
    STRIPES_OPEN_OR_SKIP();
    Object& ui = canvas();
    // A still, opaque backdrop, so that two frames without the overlay come out the same; the
    // count of zero at the end depends on it.
    image(rect(ui, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1920, 1080}), Color{0.f, 0.f, 0.f, 1.f});
    frame();
    // A copy, because later frames replace `shot`.
    const Capture plain = shot;
    // Counts the pixels whose red or green differs from the plain frame, stepping four bytes a
    // pixel; blue and alpha are not compared. It captures by reference, so each call looks at the
    // latest shot.
    auto changed = [&] {
        int n = 0;
        for (size_t i = 0; i < shot.rgba.size(); i += 4)
            n += shot.rgba[i] != plain.rgba[i] || shot.rgba[i + 1] != plain.rgba[i + 1];
        return n;
    };

    input->feedKey(Key::F1, true);
    frame();
    // No frame runs between this release and the next press, yet that press must count as a new
    // one for the overlay to close.
    input->feedKey(Key::F1, false);
    EXPECT_TRUE(renderer->overlayShown());
    EXPECT_GT(changed(), 20000) << "an inspector window over the game";

    input->feedKey(Key::F1, true);
    frame();
    EXPECT_FALSE(renderer->overlayShown());
    EXPECT_EQ(changed(), 0);
}

struct Build {
    const char* program;
    GlslDialect dialect;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in ::testing::Test a
// second time, beside the one RenderWorld already has.
class ShaderBuilds : public RenderWorld, public ::testing::WithParamInterface<Build> {};

TEST_P(ShaderBuilds, EveryProgramCompilesAndLinks) {
    STRIPES_OPEN_OR_SKIP(64, 64, false);
    const Build b = GetParam();
    const ShaderSource& source = shaderSource(b.program);
    // A failed build arrives as an exception from the constructor, and its message decides between
    // a skip and a failure.
    try {
        GlProgram program(source, b.dialect);
        EXPECT_NE(program.id(), 0u);
    } catch (const std::runtime_error& e) {
        const std::string why = e.what();
        // A desktop driver without GLES 3.0 compatibility refuses the version line itself.
        if (b.dialect == GlslDialect::Es300 && why.find("version") != std::string::npos &&
            why.find("not supported") != std::string::npos) {
            GTEST_SKIP() << "this driver does not build GLES 3.0 shaders: " << why;
        }
        // Every other refusal fails the test, including any from the desktop dialect, whatever its
        // wording.
        ADD_FAILURE() << why;
    }
}

// Called while gtest registers the tests, before any test body runs, so the list of sources has to
// be available without a window or GL context.
std::vector<Build> allBuilds() {
    std::vector<Build> out;
    for (const ShaderSource& s : shaderSources()) {
        out.push_back({s.name, GlslDialect::Desktop330});
        out.push_back({s.name, GlslDialect::Es300});
    }
    return out;
}

// Test names must be unique and hold only letters, digits and underscores. The suffix keeps the
// two builds of one program apart, and the program names themselves must keep to those characters.
INSTANTIATE_TEST_SUITE_P(Programs, ShaderBuilds, ::testing::ValuesIn(allBuilds()),
                         [](const auto& info) {
                             return std::string(info.param.program) +
                                    (info.param.dialect == GlslDialect::Es300 ? "_gles300"
                                                                              : "_gl330");
                         });

TEST(ShaderText, TheVersionLineLeadsAndPhonesGetAPrecision) {
    const std::string body = "void main() {}\n";
    EXPECT_EQ(withVersion(body, GlslDialect::Desktop330), "#version 330 core\n" + body);
    const std::string es = withVersion(body, GlslDialect::Es300);
    // Searching backwards from position 0 can match only at the very start, where GLSL ES requires
    // the version line. The precision is needed because its fragment shaders have no default for
    // floats.
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);
}

}  // namespace
}  // namespace stripes::test
