// The font atlas baked on a thread of its own while the window opens is the one the renderer
// would bake itself, and a font that cannot be read still stops the start with its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/render/FontAtlas.h"

namespace stripes {
namespace {

bool fontsInstalled() {
    return std::filesystem::exists(FontAtlas::regularFile()) &&
           std::filesystem::exists(FontAtlas::boldFile());
}

TEST(FontAtlasAhead, BakesWhatBakingHereWould) {
    if (!fontsInstalled())
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    auto ahead = FontAtlas::bakeAhead();
    const FontAtlas here(FontAtlas::regularFile(), FontAtlas::boldFile());
    const std::unique_ptr<FontAtlas> atlas = ahead.get();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->width(), here.width());
    EXPECT_EQ(atlas->height(), here.height());
    EXPECT_EQ(atlas->pixels(), here.pixels());
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        const Glyph& a = atlas->glyph(face, U'g');
        const Glyph& b = here.glyph(face, U'g');
        EXPECT_EQ(a.u0, b.u0);
        EXPECT_EQ(a.v1, b.v1);
        EXPECT_EQ(a.advance, b.advance);
    }
}

TEST(FontAtlasAhead, AFontThatCannotBeReadIsNamedWhenTheAtlasIsAskedFor) {
    const std::filesystem::path missing = "/nonexistent/NoSuchFace.ttf";
    auto ahead = FontAtlas::bakeAhead(FontAtlas::regularFile(), missing);
    try {
        ahead.get();
        FAIL() << "baked without a font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchFace.ttf"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace stripes
