// Textures: every one the art paints is filled and tiles where a model wraps it, and every
// name the UI assets list gets pixels, picked by its name.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "ArtWorld.h"
#include "engine/ui/PaintAhead.h"
#include "game/art/ArtNames.h"
#include "game/art/ArtNoise.h"
#include "game/art/IconTextures.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {
namespace {

namespace fs = std::filesystem;

Vec4 pixel(const Texture& t, int x, int y) {
    const size_t i = (size_t(y) * size_t(t.width()) + size_t(x)) * 4;
    const auto& p = t.pixels();
    return Vec4(p[i], p[i + 1], p[i + 2], p[i + 3]) / 255.f;
}

// The average colour difference between columns (or rows) `a` and `b` of a texture.
float gap(const Texture& t, bool columns, int a, int b) {
    const int n = columns ? t.height() : t.width();
    float sum = 0.f;
    for (int i = 0; i < n; ++i) {
        const Vec4 pa = columns ? pixel(t, a, i) : pixel(t, i, a);
        const Vec4 pb = columns ? pixel(t, b, i) : pixel(t, i, b);
        sum += glm::length(Vec3(pa) - Vec3(pb));
    }
    return sum / float(n);
}

TEST(Textures, EveryPaintedTextureIsFilledAndNotOneFlatColour) {
    const ArtWorld& art = ArtWorld::shared();
    const std::vector<std::string> names = art.ui.textureNames();
    ASSERT_GE(names.size(), 40u);
    for (const std::string& name : names) {
        const auto t = art.library.texture(name);
        ASSERT_TRUE(t) << name;
        ASSERT_TRUE(t->hasPixels()) << name;
        EXPECT_EQ(t->pixels().size(), size_t(t->width()) * size_t(t->height()) * 4) << name;
        std::set<std::uint32_t> colours;
        const auto& p = t->pixels();
        for (size_t i = 0; i + 3 < p.size() && colours.size() < 3; i += 4)
            colours.insert(p[i] | p[i + 1] << 8 | p[i + 2] << 16 | std::uint32_t(p[i + 3]) << 24);
        EXPECT_GE(colours.size(), 3u) << name;
    }
}

// Each banner carries a mark at both ends, on its face: the dark outline that runs down both
// ends between the picture's edge and the face is the same from its top to its bottom (no
// mark spills over the rim), nothing is drawn outside the outline, and the face where a mark
// sits differs from the plain face beside it.
TEST(Textures, TheBannersMarksSitOnTheirFace) {
    const ArtWorld& art = ArtWorld::shared();
    for (const char* name : {"banner_complete", "banner_failed"}) {
        SCOPED_TRACE(name);
        const auto t = art.library.texture(name);
        ASSERT_TRUE(t && t->hasPixels());
        const int w = t->width(), h = t->height();
        for (int x = int(0.024f * float(w)); x < int(0.038f * float(w)); ++x) {
            for (int column : {x, w - 1 - x}) {
                const Vec4 outline = pixel(*t, column, int(0.25f * float(h)));
                for (int y = int(0.3f * float(h)); y < int(0.7f * float(h)); ++y) {
                    EXPECT_LT(glm::length(pixel(*t, column, y) - outline), 0.1f)
                        << "at " << column << ", " << y;
                }
            }
        }
        for (int x = 0; x < w; ++x) {
            for (int y : {0, 1, 2, 3, 4, h - 5, h - 4, h - 3, h - 2, h - 1})
                EXPECT_LT(pixel(*t, x, y).w, 0.05f) << "at " << x << ", " << y;
        }
        for (int end : {34, w - 1 - 34}) {
            const Vec4 plain = pixel(*t, end, int(0.3f * float(h)));
            EXPECT_GT(glm::length(Vec3(pixel(*t, end, h / 2)) - Vec3(plain)), 0.3f)
                << "no mark at " << end;
        }
    }
}

TEST(Textures, NoiseRepeatsOverItsPeriodSoSurfacesTile) {
    for (int period : {2, 4, 7, 32}) {
        for (float x : {0.f, 0.3f, 1.7f, 5.25f}) {
            for (float y : {0.f, 0.45f, 3.9f}) {
                const Vec2 p(x, y);
                const float n = art::tiledNoise(p, period, 5);
                EXPECT_NEAR(n, art::tiledNoise(p + Vec2(float(period), 0.f), period, 5), 1e-5f);
                EXPECT_NEAR(n, art::tiledNoise(p + Vec2(0.f, float(period)), period, 5), 1e-5f);
                EXPECT_NEAR(n, art::tiledNoise(p - Vec2(float(period)), period, 5), 1e-5f);
                const float f = art::tiledFractal(p, period, 3, 9);
                EXPECT_NEAR(f, art::tiledFractal(p + Vec2(float(period), 0.f), period, 3, 9),
                            1e-5f);
            }
        }
    }
    // And it is noise: not the same everywhere, and within [0, 1).
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 200; ++i) {
        const float n = art::tiledNoise(Vec2(float(i) * 0.37f, float(i) * 0.11f), 8, 1);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    EXPECT_GE(lo, 0.f);
    EXPECT_LT(hi, 1.f);
    EXPECT_GT(hi - lo, 0.5f);
}

TEST(Textures, SurfacesTileWithoutASeam) {
    // Wrapped round a body or repeated over the ground, the edges meet: the last column must
    // differ from the first no more than neighbouring columns inside the texture ever do.
    for (const char* name :
         {art::texture::tigerOrange, art::texture::tigerWhite, art::texture::tigerGolden,
          art::texture::tigerDark, art::texture::fur, art::texture::bark, art::texture::leaves,
          art::texture::rock, art::texture::grass, art::texture::water, art::texture::dirt,
          art::texture::thatch, art::texture::terrain}) {
        const auto t = ArtWorld::shared().library.texture(name);
        ASSERT_TRUE(t && t->hasPixels()) << name;
        for (bool columns : {true, false}) {
            const int last = (columns ? t->width() : t->height()) - 1;
            float inside = 0.f;
            for (int i = 0; i < last; ++i)
                inside = std::max(inside, gap(*t, columns, i, i + 1));
            EXPECT_LE(gap(*t, columns, 0, last), inside * 1.05f + 0.01f)
                << name << (columns ? " left to right" : " bottom to top");
        }
    }
}

// The backdrop is painted by columns and skips the leaves' noise where they do not show: it
// must come out as the whole formula worked out at every pixel would paint it.
TEST(Textures, TheBackdropIsDuskOverTwoRidgesAndLeavesAtEveryPixel) {
    const auto t = ArtWorld::shared().library.texture("backdrop");
    ASSERT_EQ(t->width(), art::kBackdropWidth);
    ASSERT_EQ(t->height(), art::kBackdropHeight);
    const float w = float(art::kBackdropWidth), h = float(art::kBackdropHeight);
    const float px = 1.f / h;
    int off = 0;
    for (int y = 0; y < art::kBackdropHeight; y += 3) {
        for (int x = 0; x < art::kBackdropWidth; ++x) {
            const Vec2 uv((float(x) + 0.5f) / w, (float(y) + 0.5f) / h);
            Vec3 col = glm::mix(Vec3(0.98f, 0.62f, 0.3f), Vec3(0.2f, 0.45f, 0.55f),
                                glm::smoothstep(0.35f, 1.f, uv.y));
            const float far = 0.45f + 0.12f * art::tiledFractal(Vec2(uv.x * 6.f, 0.f), 6, 3, 131);
            const float near = 0.3f + 0.12f * art::tiledFractal(Vec2(uv.x * 10.f, 0.f), 10, 3, 132);
            col = glm::mix(col, Vec3(0.25f, 0.35f, 0.3f), glm::smoothstep(px, -px, uv.y - far));
            const Vec3 leaves =
                Vec3(0.1f, 0.2f, 0.12f) * (0.8f + 0.4f * art::tiledFractal(uv * 24.f, 24, 3, 133));
            col = glm::mix(col, leaves, glm::smoothstep(px, -px, uv.y - near));
            const Vec3 got = Vec3(pixel(*t, x, y));
            // A rounding apart at most, as another compiler may order the sums.
            if (glm::any(glm::greaterThan(glm::abs(got - col), Vec3(1.01f / 255.f))) && ++off <= 5)
                ADD_FAILURE() << "at " << x << ", " << y;
        }
    }
    EXPECT_EQ(off, 0);
}

TEST(Textures, TheFourTigerSkinsDifferAndShareAPaleBelly) {
    const ArtWorld& art = ArtWorld::shared();
    const char* skins[] = {art::texture::tigerOrange, art::texture::tigerWhite,
                           art::texture::tigerGolden, art::texture::tigerDark};
    for (int i = 0; i < 4; ++i) {
        const auto a = art.library.texture(skins[i]);
        // The belly spot at u 0.25, v 0.5: the muzzle and belly of every skin sample it.
        const Vec4 belly = pixel(*a, a->width() / 4, a->height() / 2);
        const Vec4 back = pixel(*a, a->width() * 3 / 4, a->height() / 2);
        EXPECT_GT(belly.x + belly.y + belly.z, 1.3f) << skins[i];
        EXPECT_GT(glm::length(Vec3(belly) - Vec3(back)), 0.05f) << skins[i];
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(a->pixels(), art.library.texture(skins[j])->pixels());
    }
}

// A UI assets file of the scenes' own texture names, painted by the art.
class SceneTextures : public ::testing::Test {
  protected:
    SceneTextures() {
        fs::create_directories(root / "ui");
        std::ofstream(root / "ui" / "textures.json")
            << R"({ "textures": [ "TigerBody1", "TigerBody2", "TigerBody3", "TigerBody4",
                 "SoundOffButton", "SoundOnButton", "PlayButton", "LevelLock", "CashIcon",
                 "BackgroundMenu", "BackButton", "Zxqv", "tiger_dark" ] })";
        std::ofstream(root / "ui" / "materials.json")
            << R"({ "materials": [ { "name": "dogbody", "mainTexture": "TigerBody1" } ] })";
        ui.load(root);
        registerTextures(library, &ui);
    }

    const std::vector<std::uint8_t>& pixelsOf(const std::string& name) {
        return library.texture(name)->pixels();
    }

    const ScratchDir root{"art-textures"};
    World world;
    UiAssets ui{world};
    ModelLibrary library{world};
};

TEST_F(SceneTextures, NamesFindTheirPictureByTheWordsInThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"TigerBody1", "tiger_orange"},
        {"TigerBody2", "tiger_white"},
        {"TigerBody3", "tiger_golden"},
        {"TigerBody4", "tiger_dark"},
        {"SoundOffButton", "icon_sound_off"},
        {"SoundOnButton", "icon_sound_on"},
        {"PlayButton", "icon_play"},
        {"LevelLock", "icon_lock"},
        {"CashIcon", "icon_coin"},
        {"BackgroundMenu", "backdrop"},
        {"BackButton", "icon_arrow_left"},
        {"Zxqv", "neutral"},
    };
    for (const auto& [listed, picture] : cases) {
        ASSERT_TRUE(ui.texture(listed)->hasPixels()) << listed;
        EXPECT_EQ(pixelsOf(listed), pixelsOf(picture)) << listed << " should be " << picture;
    }
}

TEST_F(SceneTextures, ListedTexturesArePaintedInPlaceSoMaterialsShowThem) {
    // The shop's material was made from the file before the art ran; it must see the pixels.
    EXPECT_TRUE(ui.material("dogbody")->mainTexture()->hasPixels());
    // A listed name the art paints itself is the one texture both libraries hand out.
    EXPECT_EQ(ui.texture("tiger_dark"), library.texture("tiger_dark"));
    EXPECT_TRUE(ui.texture("tiger_dark")->hasPixels());
}

TEST(Textures, EveryNameTheScenesListHasAPictureOfItsOwn) {
    // The neutral grey is for names nobody has drawn yet; the game's own list has none.
    World world;
    UiAssets ui(world);
    ui.load(assetsDir());
    const std::vector<std::string> listed = ui.textureNames();
    ModelLibrary library(world);
    registerTextures(library, &ui);
    const auto& grey = library.texture("neutral")->pixels();
    for (const std::string& name : listed) {
        ASSERT_TRUE(ui.texture(name)->hasPixels()) << name;
        EXPECT_NE(ui.texture(name)->pixels(), grey) << name << " has no picture of its own";
    }
    // The names that stand for one picture hold one copy of it (the backdrop alone is 10 MB).
    EXPECT_EQ(ui.texture("MenuBackground")->sharedPixels(),
              library.texture("backdrop")->sharedPixels());
    EXPECT_EQ(ui.texture("LoadingScreen")->sharedPixels(),
              ui.texture("MenuBackground")->sharedPixels());
}

// A run paints only what it shows: listing the textures paints none of them, and painting the
// list ahead (on a thread of its own) paints every texture either library hands out, with the
// same pixels as painting each when it is first read.
TEST(Textures, ArePaintedWhenNeededOrAheadWithTheSamePixels) {
    World world;
    UiAssets ui(world);
    ui.load(assetsDir());
    ModelLibrary library(world);
    const auto pictures = registerTextures(library, &ui);
    for (const std::string& name : ui.textureNames())
        EXPECT_FALSE(ui.texture(name)->painted()) << name;
    EXPECT_FALSE(library.texture(art::texture::terrain)->painted());

    PaintAhead(pictures).finish();
    const ArtWorld& once = ArtWorld::shared();  // painted as the tests read them
    for (const auto& t : pictures)
        EXPECT_EQ(t->pixels(), once.library.texture(t->name())->pixels()) << t->name();
    for (const std::string& name : ui.textureNames())
        EXPECT_TRUE(ui.texture(name)->painted()) << name;
}

TEST(Textures, WithoutUiAssetsTheModelsStillGetTheirTextures) {
    World world;
    ModelLibrary library(world);
    registerTextures(library, nullptr);
    EXPECT_TRUE(library.texture(art::texture::bark)->hasPixels());
    EXPECT_TRUE(library.texture("icon_lock")->hasPixels());
}

}  // namespace
}  // namespace stripes::test
