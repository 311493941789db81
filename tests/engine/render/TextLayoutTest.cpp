// Text laid out in its rectangle: every alignment puts the words where a player expects,
// long lines wrap at word breaks, and UTF-8 reads right (broken bytes included).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

namespace stripes {
namespace {

// Lays short strings out in one fixed rectangle and checks the line count, ink bounds and glyphs
// that come back, then tests the UTF-8 decoder by itself. The font atlas is built once before the
// fixture's tests and shared by them through lay(). When either font file is absent the atlas
// stays null and SetUp skips the test, which is why lay() dereferences it without a check. The
// decoder cases use a plain TEST and so run without fonts.
class TextLayoutTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (std::filesystem::exists(FontAtlas::regularFile()) &&
            std::filesystem::exists(FontAtlas::boldFile())) {
            atlas = std::make_unique<FontAtlas>(FontAtlas::regularFile(), FontAtlas::boldFile());
        }
    }
    static void TearDownTestSuite() { atlas.reset(); }
    void SetUp() override {
        if (!atlas)
            GTEST_SKIP() << "the DejaVu fonts are not installed";
    }
    TextBlock lay(std::string_view text, TextAlignment a, float size = 40.f) {
        return layoutText(*atlas, FontFace::Regular, text, size, box, a);
    }
    static std::unique_ptr<FontAtlas> atlas;
    // Kept away from the origin so that a layout which ignored the rectangle's minimum corner
    // would fail the bounds checks.
    const ScreenRect box{{100, 100}, {700, 400}};
};

std::unique_ptr<FontAtlas> TextLayoutTest::atlas;

TEST_F(TextLayoutTest, EachAlignmentPutsTheWordsAtItsSideOfTheRectangle) {
    struct Case {
        TextAlignment alignment;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0},    {TextAlignment::UpperCenter, 1, 0},
        {TextAlignment::UpperRight, 2, 0},   {TextAlignment::MiddleLeft, 0, 1},
        {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
        {TextAlignment::LowerLeft, 0, 2},    {TextAlignment::LowerCenter, 1, 2},
        {TextAlignment::LowerRight, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        const TextBlock b = lay("Level 1", c.alignment);
        // Stops the whole test, because the gaps below say nothing about alignment once the text
        // has wrapped.
        ASSERT_EQ(b.lines, 1);
        EXPECT_GE(b.ink.min.x, box.min.x);
        EXPECT_LE(b.ink.max.x, box.max.x);
        EXPECT_GE(b.ink.min.y, box.min.y);
        EXPECT_LE(b.ink.max.y, box.max.y);
        const float gapLeft = b.ink.min.x - box.min.x, gapRight = box.max.x - b.ink.max.x;
        // y grows upward, so the top gap is measured from max.y: ink ending at 390 in a box ending
        // at 400 leaves 10.
        const float gapTop = box.max.y - b.ink.max.y, gapBottom = b.ink.min.y - box.min.y;
        if (c.column == 0) {
            EXPECT_LT(gapLeft, 8.f);
        }
        if (c.column == 1) {
            // Moving the ink one pixel changes the two gaps by two, so a tolerance of 4 allows 2
            // pixels off centre.
            EXPECT_NEAR(gapLeft, gapRight, 4.f);
        }
        if (c.column == 2) {
            EXPECT_LT(gapRight, 8.f);
        }
        if (c.row == 0) {
            EXPECT_LT(gapTop, 16.f);
        }
        if (c.row == 1) {
            EXPECT_NEAR(gapTop, gapBottom, 12.f);
        }
        if (c.row == 2) {
            EXPECT_LT(gapBottom, 16.f);
        }
    }
}

TEST_F(TextLayoutTest, LongTextWrapsAtWordBreaksWithinTheWidth) {
    const TextBlock b = lay("Collect the bones before the clock runs out to unlock a home",
                            TextAlignment::UpperLeft);
    EXPECT_GE(b.lines, 2);
    EXPECT_LE(b.ink.max.x, box.max.x);
    // The same opening words at the same size fit on one line, so the wrap above comes from the
    // width.
    const TextBlock oneLine = lay("Collect the bones", TextAlignment::UpperLeft);
    EXPECT_EQ(oneLine.lines, 1);
}

TEST_F(TextLayoutTest, ANewlineBreaksTheLineAndAWordTooLongForOneStaysWhole) {
    EXPECT_EQ(lay("Level\nComplete", TextAlignment::UpperLeft).lines, 2);
    // Twice the default size and no space to break at, so the word has to pass the right edge at
    // 700.
    const TextBlock b = lay("Incomprehensibilities", TextAlignment::UpperLeft, 80.f);
    EXPECT_EQ(b.lines, 1);
    EXPECT_GT(b.ink.max.x, box.max.x) << "it runs out rather than breaking inside the word";
}

TEST_F(TextLayoutTest, BiggerTextTakesMoreRoomAndBlankTextNone) {
    const float small = lay("500", TextAlignment::MiddleCenter, 20.f).ink.size().x;
    const float big = lay("500", TextAlignment::MiddleCenter, 60.f).ink.size().x;
    // Sizes 60 and 20 should give widths in the ratio 3; anything from 2.7 to 3.3 passes.
    EXPECT_NEAR(big / small, 3.f, 0.3f);
    EXPECT_TRUE(lay("   ", TextAlignment::MiddleCenter).glyphs.empty());
    EXPECT_TRUE(lay("x", TextAlignment::MiddleCenter, 0.f).glyphs.empty());
}

TEST(Utf8, DecodesEveryLengthAndReplacesBrokenBytes) {
    struct Case {
        std::string text;
        std::u32string characters;
    };
    // In the last case E2 needs a continuation byte but meets 28, so E2 alone is replaced, 28 is
    // read again as "(", and A1 becomes a stray continuation.
    const Case cases[] = {
        {"Cash", U"Cash"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"5 \xE2\x82\xAC", U"5 \u20AC"},
        {"\xF0\x9F\x90\xAF", U"\U0001F42F"},
        {"a\xC3", U"a\uFFFD"},               // cut short
        {"\x80z", U"\uFFFDz"},               // a stray continuation
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},  // a bad second byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.text), c.characters) << c.text;
}

}  // namespace
}  // namespace stripes
