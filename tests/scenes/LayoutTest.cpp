// Every screen fits a 16:9 phone and a 19.5:9 one: each button and stick lies on the screen,
// and no two of them that share a panel cover each other.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "tests/scenes/GameRun.h"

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

void expectFits(GameRun& game, const std::string& scene, Screen screen) {
    game.world().service<Input>()->setScreenSize(screen.width, screen.height);
    const std::string where =
        scene + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height) + ": ";
    int checked = 0;
    for (Object* o : game.everyObject()) {
        UiRect* rect = o->get<UiRect>();
        if (!rect || !pressable(*o))
            continue;
        const ScreenRect r = rect->screenRect();
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.width &&
                    r.max.y <= screen.height)
            << where << o->path() << " lies at " << describe(r);
        ++checked;
        if (!o->parent())
            continue;
        // Siblings that are pressed: a press must land on the one the player aims at.
        for (auto& sibling : o->parent()->children()) {
            if (sibling.get() <= o || !pressable(*sibling) || !sibling->get<UiRect>())
                continue;
            const ScreenRect s = sibling->get<UiRect>()->screenRect();
            EXPECT_FALSE(overlap(r, s)) << where << o->path() << " covers " << sibling->path();
        }
    }
    EXPECT_GT(checked, 0) << where;
}

TEST(Layout, EveryScreenFitsWideAndExtraWidePhones) {
    for (const char* scene : {"MainMenu", "LevelSelection", "BusSelection", "Gameplay"}) {
        GameRun game;
        if (std::string(scene) == "Gameplay") {
            game.loadLevel(1);
        } else {
            game.loadThroughMenu(scene);
        }
        game.run(1.5f);  // panels that slide in come to rest
        for (Screen screen : {Screen{1920, 1080}, Screen{2340, 1080}, Screen{1280, 720}})
            expectFits(game, scene, screen);
    }
}

}  // namespace
}  // namespace stripes::test
