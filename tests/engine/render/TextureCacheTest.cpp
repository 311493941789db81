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

}  // namespace
}  // namespace stripes::test
