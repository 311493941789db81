// Textures painted when first needed: once, whichever texture or thread asks first, and only
// when something reads their pixels or their size.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/ui/PaintAhead.h"
#include "engine/ui/Texture.h"

namespace stripes::test {
namespace {

// A 2x1 picture whose red channel is `red`, counting its paintings in `runs`.
Texture::Painter counted(std::atomic<int>& runs, std::uint8_t red = 7) {
    // `runs` is held by reference and must outlive the painter, while `red` is copied. The counter
    // is atomic because painting may happen on another thread.
    return [&runs, red] {
        ++runs;
        return Texture::Painted{2, 1, {red, 0, 0, 255, red, 0, 0, 255}};
    };
}

TEST(LazyTextures, PixelsWhoseSizeIsNotWholeAreRefused) {
    struct Case {
        int width, height;
        size_t bytes;
    };
    // A matching byte count is not enough: 4x0 needs no bytes and gets none, and -1 times -1 times
    // 4 is 4, yet both are refused. 2x2 needs 16 bytes, so 12 are too few and 20 too many.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 0}, Case{4, 0, 0}, Case{-1, -1, 4},
                          Case{2, 2, 12}, Case{2, 2, 20}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Texture t("t");
        EXPECT_FALSE(t.setPixels(c.width, c.height, Texture::Pixels(c.bytes, 1)));
        EXPECT_FALSE(t.hasPixels());
        EXPECT_EQ(t.width(), 0);
        EXPECT_EQ(t.height(), 0);
    }
}

TEST(LazyTextures, NothingIsPaintedUntilItsPixelsOrSizeAreNeeded) {
    using Ask = void (*)(const Texture&);
    // Each way of reading gets a texture of its own below, as the first read uses up the painter.
    const std::pair<const char*, Ask> asks[] = {
        {"pixels", [](const Texture& t) { (void)t.pixels(); }},
        {"shared pixels", [](const Texture& t) { (void)t.sharedPixels(); }},
        {"width", [](const Texture& t) { (void)t.width(); }},
        {"height", [](const Texture& t) { (void)t.height(); }},
        {"paint", [](const Texture& t) { t.paint(); }},
    };
    for (const auto& [what, ask] : asks) {
        SCOPED_TRACE(what);
        std::atomic<int> runs = 0;
        Texture t("logo");
        t.setPainter(counted(runs));
        // A waiting painter already counts as having pixels, and asking this must not run it.
        EXPECT_TRUE(t.hasPixels()) << "drawn as itself, not as a placeholder";
        EXPECT_FALSE(t.painted());
        EXPECT_EQ(runs, 0);
        ask(t);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(t.painted());
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.height(), 1);
        EXPECT_EQ(t.pixels(), (Texture::Pixels{7, 0, 0, 255, 7, 0, 0, 255}));
        EXPECT_EQ(runs, 1) << "painted once";
    }
}

TEST(LazyTextures, TexturesSharingAPainterPaintOnceAndShowTheSameBytes) {
    std::atomic<int> runs = 0;
    auto painted = std::make_shared<Texture>("backdrop");
    painted->setPainter(counted(runs));
    Texture alias("MenuBackground");
    // Shared before anything is painted, so what the two have in common is the painter and not
    // just finished bytes.
    alias.sharePixels(*painted);
    EXPECT_FALSE(painted->painted());
    EXPECT_EQ(alias.width(), 2);
    EXPECT_TRUE(painted->painted()) << "the alias painted it for both";
    // Equal pointers: there is one block of bytes, not two equal copies.
    EXPECT_EQ(painted->sharedPixels(), alias.sharedPixels());
    EXPECT_EQ(runs, 1);

    // Dropping through one texture empties the other too, yet both still count as painted, so a
    // later read finds no bytes and does not run the painter again.
    painted->dropBytes();
    EXPECT_TRUE(alias.pixels().empty());
    EXPECT_TRUE(alias.hasPixels());
    EXPECT_EQ(runs, 1) << "dropped bytes are not painted again";
}

TEST(LazyTextures, PaintedPixelsComeHalvedDownToOnePixel) {
    // 5x3, one channel told apart per pixel: red counts up, the rest stay fixed.
    Texture t("odd");
    t.setPainter([] {
        Texture::Pixels rgba;
        for (int i = 0; i < 15; ++i)
            rgba.insert(rgba.end(), {std::uint8_t(i * 10), 0, 200, 255});
        return Texture::Painted{5, 3, rgba};
    });
    // Each level halves both sides, rounding down but not below 1: 5x3, 2x1, 1x1. The odd last
    // column and row are left out. The first red is (0 + 10 + 50 + 60) / 4 = 30, the second (20 +
    // 30 + 70 + 80) / 4 = 50.
    const auto& levels = t.halvings();
    ASSERT_EQ(levels.size(), 2u) << "2x1, then 1x1";
    ASSERT_EQ(levels[0].size(), 2u * 1u * 4u);
    ASSERT_EQ(levels[1].size(), 4u);
    // The first pixel of 2x1 covers red 0, 10, 50, 60; the second 20, 30, 70, 80.
    EXPECT_EQ(levels[0], (Texture::Pixels{30, 0, 200, 255, 50, 0, 200, 255}));
    // With only one row left, two pixels are averaged instead of four: (30 + 50) / 2 = 40.
    EXPECT_EQ(levels[1], (Texture::Pixels{40, 0, 200, 255})) << "a row of two, halved once";

    Texture set("set", 2, 2, Texture::Pixels(16, 9));
    EXPECT_TRUE(set.halvings().empty()) << "set pixels are left to the renderer";

    // The smaller levels go together with the full-size bytes.
    t.dropBytes();
    EXPECT_TRUE(t.halvings().empty());
}

TEST(LazyTextures, NewPixelsReplaceAPainterNotYetRun) {
    std::atomic<int> runs = 0;
    Texture t("ad");
    t.setPainter(counted(runs));
    const int before = t.revision();
    // Setting pixels discards the waiting painter, which is why `runs` is still 0 after the read,
    // and raises the revision.
    ASSERT_TRUE(t.setPixels(1, 1, {1, 2, 3, 4}));
    EXPECT_GT(t.revision(), before);
    EXPECT_EQ(t.pixels(), (Texture::Pixels{1, 2, 3, 4}));
    EXPECT_EQ(runs, 0);

    t.setPainter(counted(runs, 9));
    EXPECT_FALSE(t.painted());
    EXPECT_EQ(t.pixels()[0], 9) << "a painter replaces set pixels as well";
}

TEST(LazyTextures, APainterWhoseBytesDoNotFitLeavesTheTextureEmpty) {
    LogCapture log;
    Texture t("broken");
    // 4x4 needs 64 bytes and gets 3.
    t.setPainter([] { return Texture::Painted{4, 4, {1, 2, 3}}; });
    EXPECT_TRUE(t.pixels().empty());
    EXPECT_EQ(t.width(), 0);
    EXPECT_TRUE(t.painted());
    // Pixels and size were both read, but the painter ran and complained only once.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsPart("\"broken\""));
}

TEST(LazyTextures, APainterThatThrowsLeavesTheTextureEmptyOnAnyThread) {
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "painted ahead" : "painted when asked");
        LogCapture log;
        auto broken = std::make_shared<Texture>("broken");
        broken->setPainter([]() -> Texture::Painted { throw std::runtime_error("out of paint"); });
        std::atomic<int> runs = 0;
        auto after = std::make_shared<Texture>("after");
        after->setPainter(counted(runs));
        if (ahead) {
            // Thrown on the painting thread it would end the process; the pictures after it
            // are still painted.
            PaintAhead painting({broken, after});
            // Waits for the painting thread, so the checks below do not race with it.
            painting.finish();
            EXPECT_TRUE(after->painted());
        }
        // In the second round the failure has already happened on the other thread; in the first,
        // this read causes it. Both must end the same way.
        EXPECT_TRUE(broken->pixels().empty());
        EXPECT_EQ(broken->width(), 0);
        EXPECT_TRUE(broken->painted()) << "tried once, not again on every read";
        EXPECT_TRUE(log.containsPart("\"broken\": painting failed (out of paint)"));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(PaintingAhead, PaintsEveryTextureOnceWhetherOrNotOthersAskForThem) {
    constexpr int kCount = 64;
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked for meanwhile" : "left alone");
        // Made at full size at once, since atomics cannot be moved and the vector could not grow.
        std::vector<std::atomic<int>> runs(kCount);
        std::vector<std::shared_ptr<Texture>> textures;
        for (int i = 0; i < kCount; ++i) {
            textures.push_back(std::make_shared<Texture>("t" + std::to_string(i)));
            // Each texture's red is its own index, so pixels that ended up in the wrong texture
            // would show.
            textures.back()->setPainter(counted(runs[size_t(i)], std::uint8_t(i)));
        }
        textures[5]->paint();  // painted already: passed over
        PaintAhead ahead(textures);
        // This thread asks for them from the other end while the painting goes on.
        for (int i = kCount - 1; asked && i >= 0; --i)
            EXPECT_EQ(textures[size_t(i)]->pixels()[0], i);
        // After this no painting is left, and every counter must be exactly 1, whichever thread
        // got to the texture first.
        ahead.finish();
        for (int i = 0; i < kCount; ++i) {
            EXPECT_TRUE(textures[size_t(i)]->painted()) << i;
            EXPECT_EQ(runs[size_t(i)], 1) << i;
            EXPECT_EQ(textures[size_t(i)]->pixels()[0], i);
        }
    }
}

TEST(PaintingAhead, StoppedPaintsNoMoreThanThePictureAtHand) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started = false;
    std::atomic<int> later = 0;
    auto first = std::make_shared<Texture>("first");
    // The painter uses locals by reference. They are declared before `ahead` and so outlive it.
    first->setPainter([&] {
        started = true;
        // Holds the painting thread inside the first picture until the test lets it go on.
        released.wait();
        return Texture::Painted{1, 1, {1, 2, 3, 4}};
    });
    auto second = std::make_shared<Texture>("second");
    second->setPainter(counted(later));
    PaintAhead ahead({first, second});
    // Without this wait, stop() could come before the first picture was begun, and that one would
    // be skipped too.
    while (!started)
        std::this_thread::yield();
    // Must return while the first picture is still held up; if it waited for the painter, the
    // release below would never be reached.
    ahead.stop();
    release.set_value();
    ahead.finish();
    EXPECT_TRUE(first->painted()) << "the picture at hand is finished";
    // Asks painted() and not for pixels or size, since reading those would paint the texture here.
    EXPECT_FALSE(second->painted());
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace stripes::test
