// GPU copies of textures: one per set of pixels, however many textures show it, the bytes in
// memory freed once uploaded, and the copy gone once no texture holds those pixels.
#include <gtest/gtest.h>

#include "RenderWorld.h"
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

// Every level on the GPU, painted or set: the painted picture's own halvings, and for pixels
// that were set (an ad's picture) the same halvings made at upload, never left to GL.
TEST_F(TextureCopies, EveryTextureUploadsItsHalvings) {
    STRIPES_OPEN_OR_SKIP(64, 64, false);
    TextureCache cache;
    auto painted = std::make_shared<Texture>("stripes");
    painted->setPainter([] { return Texture::Painted{8, 4, columns()}; });
    auto set = std::make_shared<Texture>("ad", 8, 4, columns());
    const auto halvings = Texture::halve(8, 4, columns());
    ASSERT_EQ(painted->halvings(), halvings);
    EXPECT_TRUE(set->halvings().empty()) << "set pixels bring none";
    for (const auto& texture : {painted, set}) {
        SCOPED_TRACE(texture->name());
        glBindTexture(GL_TEXTURE_2D, cache.get(texture));
        for (GLint level = 1; level <= 3; ++level) {
            SCOPED_TRACE(level);
            GLint w = 0, h = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
            EXPECT_EQ(w, std::max(8 >> level, 1));
            EXPECT_EQ(h, std::max(4 >> level, 1));
            Texture::Pixels read(size_t(w * h * 4));
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
            EXPECT_EQ(read, halvings[size_t(level - 1)]);
            EXPECT_EQ(read[0], 128);
        }
        EXPECT_TRUE(texture->halvings().empty()) << "the GPU holds them now";
    }
}

}  // namespace
}  // namespace stripes::test
