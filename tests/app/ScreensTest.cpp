// Every screen of the game drawn in a real (hidden) window, on a 16:9 and a 19.5:9 phone
// shape, walked as a player meets them. On each: the picture is not blank, everything the UI
// drew lies on the screen, whatever belongs to a panel lies inside it, and a banner or loading
// screen that is up shows its words in its own pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/level/GameManager.h"
#include "tests/support/GameRun.h"

namespace stripes {
namespace {

struct Shape {
    int width, height;
};

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x - 1.f && inner.min.y >= outer.min.y - 1.f &&
           inner.max.x <= outer.max.x + 1.f && inner.max.y <= outer.max.y + 1.f;
}

// The panel a drawn part belongs to: its nearest dialog panel or native-ad panel above it.
Object* panelOf(Object& o) {
    for (Object* at = o.parent(); at; at = at->parent()) {
        if (at->name() == "Panel" || at->name() == "NativeAdPanel")
            return at;
    }
    return nullptr;
}

// The image whose children come and go with it (a banner, a loading screen) above `o`.
const Image* followedImage(const Object& o) {
    const Object* parent = o.parent();
    const Image* image = parent ? parent->get<Image>() : nullptr;
    return image && image->childrenFollow ? image : nullptr;
}

class Screens : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        try {
            game = std::make_unique<test::GameRun>(
                "desktop", test::WindowSize{GetParam().width, GetParam().height});
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no display: " << e.what();
        }
        game->runtime().start();
    }

    Renderer& renderer() { return *game->runtime().renderer(); }

    // The drawn frame holds a picture, not one flat colour.
    void expectAPicture(const std::string& screen, const Capture& c) {
        ASSERT_EQ(c.width, GetParam().width) << screen;
        std::set<std::uint32_t> colours;
        for (size_t i = 0; i + 3 < c.rgba.size(); i += 4 * 97)
            colours.insert(c.rgba[i] << 16 | c.rgba[i + 1] << 8 | c.rgba[i + 2]);
        EXPECT_GT(colours.size(), 30u) << screen << " looks blank";
    }
    void expectUiOnScreen(const std::string& screen) {
        const float w = float(GetParam().width), h = float(GetParam().height);
        size_t drawn = 0;
        for (const DrawnUi& d : renderer().drawnUi()) {
            if (!d.object || d.rect.size().x <= 0.f)
                continue;
            ++drawn;
            // Full-screen backgrounds may overhang by design; a laid-out part may not.
            if (d.rect.size().x >= w && d.rect.size().y >= h)
                continue;
            EXPECT_TRUE(inside(d.rect, {Vec2(0.f), Vec2(w, h)}))
                << screen << ": " << d.object->path() << " runs off the screen";
        }
        EXPECT_GT(drawn, 3u) << screen;
    }
    void expectPartsInsideTheirPanels(const std::string& screen) {
        for (const DrawnUi& d : renderer().drawnUi()) {
            Object* panel = d.object ? panelOf(*d.object) : nullptr;
            if (!panel || d.rect.size().x <= 0.f)
                continue;
            // Inside the rim's inner edge (a quarter of its drawn thickness in from the edge).
            ScreenRect outer = panel->get<UiRect>()->screenRect();
            if (const Image* look = panel->get<Image>()) {
                const float rim = look->sliceUnits * 0.25f * float(GetParam().height) / 1080.f;
                outer = {outer.min + rim, outer.max - rim};
            }
            EXPECT_TRUE(inside(d.rect, outer))
                << screen << ": " << d.object->path() << " runs past its panel's edge";
        }
    }
    // Each pixel of `r` on screen, as red, green and blue from 0 to 1.
    template <typename Visit>
    static void eachPixel(const Capture& c, const ScreenRect& r, Visit visit) {
        for (int y = int(r.min.y); y < int(r.max.y); ++y) {
            for (int x = int(r.min.x); x < int(r.max.x); ++x) {
                if (x < 0 || y < 0 || x >= c.width || y >= c.height)
                    continue;
                // The capture's rows run top to bottom, the UI's y up.
                const size_t row = size_t(c.height - 1 - y);
                const std::uint8_t* p = &c.rgba[(row * size_t(c.width) + size_t(x)) * 4];
                visit(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f);
            }
        }
    }
    static bool closeTo(float red, float green, float blue, const Color& colour) {
        return std::abs(red - colour.r) + std::abs(green - colour.g) + std::abs(blue - colour.b) <
               0.3f;
    }
    // Share of the pixels of `r` that are close to `colour`.
    static float shareOf(const Capture& c, const ScreenRect& r, const Color& colour) {
        int near = 0, all = 0;
        eachPixel(c, r, [&](float red, float green, float blue) {
            near += closeTo(red, green, blue, colour);
            ++all;
        });
        return all ? float(near) / float(all) : 0.f;
    }
    // How far the colour of a text stands out from what lies behind it, as a ratio of
    // lightness (1: none; 3 and up reads at a glance): against the mean of the pixels in its
    // rectangle that are not its ink.
    static float contrastBehind(const Capture& c, const ScreenRect& r, const Color& colour) {
        const auto lightness = [](float red, float green, float blue) {
            return 0.2126f * red + 0.7152f * green + 0.0722f * blue;
        };
        float sum = 0.f;
        int count = 0;
        eachPixel(c, r, [&](float red, float green, float blue) {
            if (closeTo(red, green, blue, colour))
                return;
            sum += lightness(red, green, blue);
            ++count;
        });
        if (!count)
            return 1.f;
        const float behind = sum / float(count) + 0.05f;
        const float ink = lightness(colour.r, colour.g, colour.b) + 0.05f;
        return std::max(behind, ink) / std::min(behind, ink);
    }
    void expectLegible(const std::string& screen, const Capture& c, const std::string& path) {
        for (const DrawnUi& d : renderer().drawnUi()) {
            if (d.kind != DrawnUi::Kind::Text || !d.object || d.object->path() != path)
                continue;
            EXPECT_GT(contrastBehind(c, d.rect, d.object->get<Text>()->color), 3.f)
                << screen << ": \"" << d.text << "\" fades into what is behind it";
            return;
        }
        ADD_FAILURE() << screen << ": " << path << " shows no text";
    }
    // Every banner or loading screen that is up has its words drawn, and they are seen.
    void expectWordsOnBanners(const std::string& screen, const Capture& c) {
        std::set<const Object*> banners, withWords;
        for (const DrawnUi& d : renderer().drawnUi()) {
            if (!d.object)
                continue;
            if (const Image* image = d.object->get<Image>(); image && image->childrenFollow)
                banners.insert(d.object.get());
            if (d.kind != DrawnUi::Kind::Text || !followedImage(*d.object))
                continue;
            withWords.insert(d.object->parent());
            const Text* text = d.object->get<Text>();
            EXPECT_GT(shareOf(c, d.rect, text->color), 0.08f)
                << screen << ": \"" << d.text << "\" is not to be seen on " << d.object->path();
        }
        for (const Object* banner : banners)
            EXPECT_TRUE(withWords.count(banner)) << screen << ": " << banner->path() << " is blank";
    }
    // Draws a frame and looks it over; the frame, for checks of one screen's own.
    Capture check(const std::string& screen) {
        SCOPED_TRACE(screen);
        game->frame();
        Capture c = renderer().capture();
        expectAPicture(screen, c);
        expectUiOnScreen(screen);
        expectPartsInsideTheirPanels(screen);
        expectWordsOnBanners(screen, c);
        return c;
    }

    std::unique_ptr<test::GameRun> game;
};

TEST_P(Screens, TheMenusAndTheShopAreDrawnWhole) {
    ASSERT_TRUE(
        game->runUntil([&] { return game->shown("Canvas/PrivacyNotice/NoticePanel"); }, 3.0));
    game->run(1.2);  // slides settle
    check("privacy notice");
    game->click("Canvas/PrivacyNotice/NoticePanel/Panel/AcceptButton");
    check("main menu");
    game->click("Canvas/MainMenuButtons/SettingsButton");
    game->run(0.5);
    check("settings open");
    game->click("Canvas/MainMenuButtons/RateButton");
    game->run(1.2);
    check("rate dialog");
    game->click("Canvas/RateUsDialog/Panel/LaterButton");
    game->click("Canvas/MainMenuButtons/QuitButton");
    game->run(1.2);
    check("exit dialog");

    game->load("LevelSelection");
    game->run(1.2);
    check("level selection");
    game->click("Canvas/Levels/Level1");
    game->run(1.0);
    ASSERT_TRUE(game->at("Canvas/Loading").get<Image>()->enabled());
    check("loading");

    game->load("BusSelection");
    game->run(1.2);
    check("tiger selection");
    game->click("Canvas/RightButton");
    expectLegible("locked tiger", check("locked tiger"), "Canvas/PriceText");
    game->click("Canvas/BuyButton");
    game->run(1.2);
    check("not enough cash");
}

TEST_P(Screens, TheLevelItsDialogsAndBothEndingsAreDrawnWhole) {
    Preferences::setInt("SelectedBus", 1);
    game->load("Gameplay");
    game->run(1.2);
    check("objective");
    game->click("Canvas/ObjectiveDialog/Panel/OkButton");
    game->run(0.5);
    check("play");
    game->click("Canvas/HUD/Controls/PauseButton");
    game->run(0.5);
    check("pause");
    game->click("Canvas/PauseDialog/Panel/ResumeButton");

    auto* manager = game->world().findObjectOfType<GameManager>();
    ASSERT_TRUE(manager);
    manager->levelcompletebeforeAds();
    game->run(0.3);
    check("level complete banner");
    game->run(1.8);
    check("level complete banner behind the ad's loading overlay");
    ASSERT_TRUE(game->runUntil([&] { return game->shown("Canvas/CompleteDialog"); }, 3.0));
    game->run(1.2);
    check("level complete dialog");

    game->load("Gameplay");
    game->run(1.2);
    game->click("Canvas/ObjectiveDialog/Panel/OkButton");
    game->world().findObjectOfType<GameManager>()->levelfailbeforeAds();
    game->run(0.3);
    check("level failed banner");
    ASSERT_TRUE(game->runUntil([&] { return game->shown("Canvas/FailDialog"); }, 4.0));
    game->run(1.2);
    check("level failed dialog");
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, Screens,
                         ::testing::Values(Shape{1280, 720}, Shape{1560, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace stripes
