// GPU copies of textures: one per set of pixels, however many textures show it, the bytes in
// memory freed once uploaded, and the copy gone once no texture holds those pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderWorld.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextureCache.h"

namespace stripes::test {
namespace {

std::shared_ptr<Texture> solid(const std::string& name, std::uint8_t red) {
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = red;
    return std::make_shared<Texture>(name, 4, 4, std::move(rgba));
}

class TextureCopies : public RenderWorld {};

TEST_F(TextureCopies, TexturesSharingPixelsShareOneCopy) {
    STRIPES_OPEN_OR_SKIP(64, 64, false);
    TextureCache cache;
    auto painted = solid("backdrop", 10);
    auto alias = std::make_shared<Texture>("MenuBackground");
    alias->sharePixels(*painted);
    auto lookalike = solid("other", 10);

    const GLuint id = cache.get(painted);
    EXPECT_EQ(cache.get(alias), id);
    EXPECT_NE(cache.get(lookalike), id) << "pixels of their own, even if equal";

    EXPECT_TRUE(painted->pixels().empty()) << "the GPU holds them now";
    EXPECT_TRUE(alias->pixels().empty());
    EXPECT_TRUE(painted->hasPixels());
    TextureCache another;
    EXPECT_EQ(another.get(painted), another.placeholder("backdrop"))
        << "a second renderer finds the bytes gone and reads none";

    ASSERT_TRUE(alias->setPixels(4, 4, std::vector<std::uint8_t>(64, 0)));
    EXPECT_NE(cache.get(alias), id) << "new pixels, a new copy";
    EXPECT_EQ(cache.get(painted), id) << "the other keeps its own";
}

TEST_F(TextureCopies, ACopyGoesWithTheLastTextureShowingIt) {
    STRIPES_OPEN_OR_SKIP(64, 64, false);
    TextureCache cache;
    auto painted = solid("ad", 10);
    auto alias = std::make_shared<Texture>("ad copy");
    alias->sharePixels(*painted);
    const GLuint id = cache.get(painted);
    painted.reset();

    cache.get(solid("next", 20));
    EXPECT_TRUE(glIsTexture(id)) << "still shown by the alias";
    EXPECT_EQ(cache.get(alias), id);

    alias.reset();
    const auto next = solid("after", 30);
    cache.get(next);
    EXPECT_FALSE(glIsTexture(id));
}

// Columns alternately black and white: halved, a flat grey.
Texture::Pixels columns() {
    Texture::Pixels rgba;
    for (int i = 0; i < 8 * 4; ++i)
        rgba.insert(rgba.end(), {std::uint8_t(i % 2 ? 255 : 0), 0, 0, 255});
    return rgba;
}

// Each level of texture `id` on the GPU equals the one worked out on the CPU.
void expectLevels(GLuint id, int width, int height, int channels,
                  const std::vector<Texture::Pixels>& halvings) {
    ASSERT_FALSE(halvings.empty());
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (size_t i = 0; i < halvings.size(); ++i) {
        const GLint level = GLint(i + 1);
        SCOPED_TRACE(level);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        ASSERT_EQ(w, std::max(width >> level, 1));
        ASSERT_EQ(h, std::max(height >> level, 1));
        Texture::Pixels read(size_t(w * h * channels));
        glGetTexImage(GL_TEXTURE_2D, level, channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                      read.data());
        EXPECT_EQ(read, halvings[i]);
    }
}

// Every level on the GPU, painted or set: the painted picture's own halvings, and for pixels
// that were set (an ad's picture) the same halvings made at upload, never left to GL.
TEST_F(TextureCopies, EveryTextureUploadsItsHalvings) {
    STRIPES_OPEN_OR_SKIP(64, 64, false);
    TextureCache cache;
    auto painted = std::make_shared<Texture>("stripes");
    painted->setPainter([] { return Texture::Painted{8, 4, columns()}; });
    auto set = std::make_shared<Texture>("ad", 8, 4, columns());
    const auto halvings = Texture::halve(8, 4, columns());
    ASSERT_EQ(halvings.size(), 3u);
    EXPECT_EQ(halvings[0][0], 128);
    ASSERT_EQ(painted->halvings(), halvings);
    EXPECT_TRUE(set->halvings().empty()) << "set pixels bring none";
    for (const auto& texture : {painted, set}) {
        SCOPED_TRACE(texture->name());
        expectLevels(cache.get(texture), 8, 4, 4, halvings);
        EXPECT_TRUE(texture->halvings().empty()) << "the GPU holds them now";
    }

    // One channel, in rows of 3 bytes at its first level: no row padded as GL would by default.
    Texture::Pixels gray(6 * 4);
    for (size_t i = 0; i < gray.size(); ++i)
        gray[i] = std::uint8_t(i * 10);
    const GLuint narrow = uploadLevels(6, 4, 1, gray);
    expectLevels(narrow, 6, 4, 1, Texture::halve(6, 4, gray, 1));
    glDeleteTextures(1, &narrow);
}

// The font atlas, one channel a pixel, goes up at full size alone: text never reads a
// smaller level.
TEST_F(TextureCopies, TheFontAtlasUploadsItsFullSizeLevelOnly) {
    if (!std::filesystem::exists(FontAtlas::regularFile()) ||
        !std::filesystem::exists(FontAtlas::boldFile()))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    STRIPES_OPEN_OR_SKIP(64, 64, false);
    FontAtlas atlas(FontAtlas::regularFile(), FontAtlas::boldFile());
    const Texture::Pixels pixels = atlas.pixels();
    const GLuint id = uploadAtlas(atlas);
    EXPECT_TRUE(atlas.pixels().empty()) << "the GPU holds them now";
    glBindTexture(GL_TEXTURE_2D, id);
    GLint inside = 0, topLevel = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &inside);
    EXPECT_EQ(inside, GL_R8);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &topLevel);
    EXPECT_EQ(topLevel, 0);
    Texture::Pixels read(pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, read.data());
    EXPECT_EQ(read, pixels);
    glDeleteTextures(1, &id);
}

}  // namespace
}  // namespace stripes::test
