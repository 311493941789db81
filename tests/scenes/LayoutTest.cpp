// Every screen fits a 16:9 phone and a 19.5:9 one (and a small 16:9 window): each button and
// stick lies on the screen, and no two of those shown together cover each other.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "tests/support/GameRun.h"

namespace stripes::test {
namespace {

struct Screen {
    int width, height;
};

bool pressable(const Object& o) {
    return o.get<Button>() || o.get<Joystick>();
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string describe(const ScreenRect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", r.min.x, r.min.y, r.max.x,
                  r.max.y);
    return text;
}

// The pressable objects shown now, in drawing order (parents first, then children in order);
// a dialog's full-screen catch-all hides what was drawn before it from presses.
void collectPressable(Object& o, std::vector<std::pair<Object*, ScreenRect>>& shown) {
    if (!o.activeInHierarchy())
        return;
    if (UiRect* rect = o.get<UiRect>(); rect && pressable(o)) {
        if (o.name() == "Blocker")
            shown.clear();
        else
            shown.emplace_back(&o, rect->screenRect());
    }
    for (auto& child : o.children())
        collectPressable(*child, shown);
}

// Every button and stick lies on the screen, and of those that can be pressed now no two
// overlap: a press must land on the one the player aims at.
void expectFits(GameRun& game, const std::string& screenName, Screen screen) {
    game.world().service<Input>()->setScreenSize(screen.width, screen.height);
    const std::string where = screenName + " at " + std::to_string(screen.width) + "x" +
                              std::to_string(screen.height) + ": ";
    for (Object* o : game.everyObject()) {
        UiRect* rect = o->get<UiRect>();
        if (!rect || !pressable(*o))
            continue;
        const ScreenRect r = rect->screenRect();
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.width &&
                    r.max.y <= screen.height)
            << where << o->path() << " lies at " << describe(r);
    }
    std::vector<std::pair<Object*, ScreenRect>> shown;
    for (auto& root : game.world().roots())
        collectPressable(*root, shown);
    ASSERT_FALSE(shown.empty()) << where;
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(overlap(shown[i].second, shown[j].second))
                << where << shown[i].first->path() << " covers " << shown[j].first->path();
        }
    }
}

const Screen kScreens[] = {{1920, 1080}, {2340, 1080}, {1280, 720}};

TEST(Layout, EveryMenuFitsWideAndExtraWidePhones) {
    for (const char* scene : {"MainMenu", "LevelSelection", "BusSelection"}) {
        GameRun game;
        game.loadThroughMenu(scene);
        game.run(1.5f);  // panels that slide in come to rest
        for (Screen screen : kScreens)
            expectFits(game, scene, screen);
    }
}

TEST(Layout, TheLevelFitsBeforeAndDuringPlay) {
    GameRun game;
    game.loadLevel(3);
    game.run(1.5f);
    for (Screen screen : kScreens)
        expectFits(game, "the objective", screen);
    game.press("OkButtonSetup");
    game.run(1.5f);
    for (Screen screen : kScreens)
        expectFits(game, "the house selection", screen);
    game.press("ActiveControlsDirect");
    game.run(1.5f);
    for (Screen screen : kScreens)
        expectFits(game, "the HUD", screen);
}

// The boxes a menu draws straight on its canvas (bands, counters, buttons) stand apart: where
// two meet, one's corner shows tucked under the other (the shop's header band went under the
// cash box on a 16:9 screen). Full-screen backdrops and shades lie under everything by design.
TEST(Layout, MenuBoxesKeepClearOfEachOther) {
    for (const char* scene : {"MainMenu", "LevelSelection", "BusSelection"}) {
        GameRun game;
        game.loadThroughMenu(scene);
        game.run(1.5f);  // panels that slide in come to rest
        Object& canvas = game.at("Canvas");
        for (Screen screen : kScreens) {
            game.world().service<Input>()->setScreenSize(screen.width, screen.height);
            std::vector<std::pair<Object*, ScreenRect>> boxes;
            for (auto& child : canvas.children()) {
                const Image* image = child->get<Image>();
                UiRect* rect = child->get<UiRect>();
                if (!child->activeInHierarchy() || !image || !image->enabled() || !rect)
                    continue;
                const ScreenRect r = rect->screenRect();
                if (r.size().x >= screen.width && r.size().y >= screen.height)
                    continue;
                boxes.emplace_back(child.get(), r);
            }
            for (size_t i = 0; i < boxes.size(); ++i) {
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_FALSE(overlap(boxes[i].second, boxes[j].second))
                        << scene << " at " << screen.width << "x" << screen.height << ": "
                        << boxes[i].first->path() << " " << describe(boxes[i].second) << " meets "
                        << boxes[j].first->path() << " " << describe(boxes[j].second);
                }
            }
        }
    }
}

// The native-ad panel shows with the pause, completion and failure dialogs: it keeps clear of
// their buttons.
TEST(Layout, TheNativeAdLeavesTheEndDialogsButtonsFree) {
    GameRun game;
    game.loadLevel(1);
    for (Screen screen : kScreens) {
        game.world().service<Input>()->setScreenSize(screen.width, screen.height);
        const ScreenRect ad = game.at("Canvas/NativeAdPanel").get<UiRect>()->screenRect();
        for (const char* dialog :
             {"Canvas/PauseDialog", "Canvas/CompleteDialog", "Canvas/FailDialog"}) {
            for (auto& b : game.at(std::string(dialog) + "/Panel").children()) {
                if (!b->get<Button>())
                    continue;
                EXPECT_FALSE(overlap(ad, b->get<UiRect>()->screenRect()))
                    << b->path() << " at " << screen.width << "x" << screen.height;
            }
        }
    }
}

// A nine-slice image stretches its middle row and column; where that strip is drawn much
// thinner than the sprite's middle, a renderer without anisotropic filtering samples it from
// a blurred copy of the sprite (a small mipmap) and the rim bleeds past the edge as a grey
// band (seen at four times the rims' texels per pixel; at two and a half it does not show).
// Each stretched middle shows at most three times as many texels per pixel as the rims, or
// the rims meet and there is no middle.
TEST(Layout, NineSlicedMiddlesAreNotSqueezed) {
    for (const char* scene : {"MainMenu", "LevelSelection", "BusSelection", "Gameplay"}) {
        GameRun game;
        game.loadThroughMenu(scene);
        game.run(1.5f);  // panels that slide in come to rest
        game.world().service<Input>()->setScreenSize(1920, 1080);
        size_t sliced = 0;
        for (Object* o : game.everyObject()) {
            const Image* image = o->get<Image>();
            UiRect* rect = o->get<UiRect>();
            const Canvas* canvas = Canvas::of(*o);
            if (!image || !rect || !canvas || image->slicePixels <= 0.f || !image->sprite)
                continue;
            ++sliced;
            const Vec2 texels(float(image->sprite->width()), float(image->sprite->height()));
            ASSERT_GT(texels.x * texels.y, 0.f) << o->path() << " has a sprite without pixels";
            const float rim = image->sliceUnits * canvas->scaleFactor();
            const Vec2 size = rect->screenRect().size();
            const Vec2 middle = size - 2.f * glm::min(Vec2(rim), size * 0.5f);
            const Vec2 middleTexels = glm::max(texels - 2.f * image->slicePixels, Vec2(0.f));
            const float rimDensity = image->slicePixels / rim;
            for (int axis = 0; axis < 2; ++axis) {
                if (middle[axis] < 1.f)
                    continue;
                EXPECT_LE(middleTexels[axis] / middle[axis], 3.f * rimDensity)
                    << scene << ": " << o->path() << "'s middle is squeezed "
                    << (axis ? "top to bottom" : "side to side") << " into " << middle[axis]
                    << " px";
            }
        }
        EXPECT_GT(sliced, 3u) << scene;
    }
}

}  // namespace
}  // namespace stripes::test
