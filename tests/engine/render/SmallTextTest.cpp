// Small UI text on screen keeps its strokes and the dots of its letters: words drawn at the
// sizes phone labels shrink to leave as much ink as the font's own rasteriser puts down, and
// an "i" shows its dot above its stem with a gap between.
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "RenderWorld.h"
#include "engine/render/FontAtlas.h"
#include "tests/support/TextFile.h"

namespace stripes::test {
namespace {

// Ink the font itself gives a word at `pixels` tall (the area its coverage bitmaps fill, in
// square pixels), drawn without any distance field.
float rasterisedInk(const std::string& word, float pixels) {
    const std::string data = readText(FontAtlas::regularFile());
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    stbtt_fontinfo info{};
    if (data.empty() || !stbtt_InitFont(&info, bytes, 0))
        return 0.f;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixels);
    float ink = 0.f;
    for (char c : word) {
        int w = 0, h = 0;
        unsigned char* bitmap =
            stbtt_GetCodepointBitmap(&info, scale, scale, c, &w, &h, nullptr, nullptr);
        for (int i = 0; i < w * h; ++i)
            ink += float(bitmap[i]) / 255.f;
        stbtt_FreeBitmap(bitmap, nullptr);
    }
    return ink;
}

class SmallText : public RenderWorld, public ::testing::WithParamInterface<int> {
  protected:
    // White text of `pixels` on screen on a black panel (the canvas at 1:1 with the screen);
    // returns where its ink falls.
    ScreenRect draw(const std::string& s, int pixels) {
        Object& ui = world.create("Canvas");
        Canvas& c = ui.add<Canvas>();
        c.referenceWidth = 1280.f;
        c.referenceHeight = 720.f;
        world.awaken(ui);
        image(rect(ui, "Panel", {0.5f, 0.5f}, {0, 0}, {1280, 720}), Color{0.f, 0.f, 0.f, 1.f});
        Object& label = rect(ui, "Label", {0.5f, 0.5f}, {0, 0}, {600, 100});
        text(label, s, pixels, TextAlignment::MiddleCenter);
        frame();
        for (const DrawnUi& d : renderer->drawnUi()) {
            if (d.kind == DrawnUi::Kind::Text)
                return d.rect;
        }
        ADD_FAILURE() << "no text drawn";
        return {};
    }
    // Each row's ink (the fraction of a white pixel summed along it), bottom to top, over the
    // box grown by two pixels all round.
    std::vector<float> rowInk(const ScreenRect& r) const {
        std::vector<float> rows;
        for (int y = int(r.min.y) - 2; y <= int(r.max.y) + 2; ++y) {
            float sum = 0.f;
            for (int x = int(r.min.x) - 2; x <= int(r.max.x) + 2; ++x)
                sum += float(brightness(pixel(x, y))) / 765.f;
            rows.push_back(sum);
        }
        return rows;
    }
};

TEST_P(SmallText, AWordLeavesTheInkTheFontGivesIt) {
    const int size = GetParam();
    STRIPES_OPEN_OR_SKIP();
    const std::string word = "minimum sizing";
    const std::vector<float> rows = rowInk(draw(word, size));
    float ink = 0.f;
    for (float r : rows)
        ink += r;
    const float expected = rasterisedInk(word, float(size));
    ASSERT_GT(expected, 10.f) << "the font could not be read";
    EXPECT_GT(ink, expected * 0.85f) << size << " px: strokes thinned or lost";
    EXPECT_LT(ink, expected * 1.2f) << size << " px: strokes smeared wide";
}

TEST_P(SmallText, AnIKeepsItsDotAboveItsStem) {
    const int size = GetParam();
    STRIPES_OPEN_OR_SKIP();
    const std::vector<float> rows = rowInk(draw("i", size));
    // Some row above the stem is clearly fainter than both the stem below it and the dot
    // above it, and the dot holds at least a third of a pixel's ink in its row.
    bool dotted = false;
    for (size_t gap = 1; gap + 1 < rows.size() && !dotted; ++gap) {
        const float stem = *std::max_element(rows.begin(), rows.begin() + long(gap));
        const float dot = *std::max_element(rows.begin() + long(gap) + 1, rows.end());
        dotted = dot >= 0.33f && rows[gap] <= 0.6f * std::min(stem, dot);
    }
    std::ostringstream profile;
    for (float r : rows)
        profile << r << ' ';
    EXPECT_TRUE(dotted) << size << " px, ink by row from the bottom: " << profile.str();
}

INSTANTIATE_TEST_SUITE_P(PhoneLabelSizes, SmallText, ::testing::Values(10, 11, 12, 13, 14, 16),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

}  // namespace
}  // namespace stripes::test
