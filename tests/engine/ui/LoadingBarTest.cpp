// The loading bar fills over its seconds while its loading picture shows (always, under no
// such picture), and is full at once when it has no seconds to wait.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/LoadingBar.h"
#include "tests/engine/ui/UiWorld.h"

namespace stripes::test {
namespace {

TEST_F(UiWorld, ALoadingBarFillsOverItsWaitWhileItsPictureShows) {
    struct Case {
        const char* name;
        float seconds;
        int picture;  // 0: none above the bar, 1: shown, -1: hidden
        float after1s;
    };
    const Case cases[] = {{"NoPicture", 2.f, 0, 0.5f},
                          {"Shown", 2.f, 1, 0.5f},
                          {"Hidden", 2.f, -1, 0.f},
                          {"NoWait", 0.f, 0, 1.f},
                          {"NoWaitHidden", 0.f, -1, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& screen = rect(std::string("Screen") + c.name, {0, 0}, {400, 300}).object();
        if (c.picture) {
            Image& picture = screen.add<Image>();
            picture.childrenFollow = true;
            picture.setEnabled(c.picture > 0);
        }
        Object& fill = rect("Fill", {0, 0}, {200, 20}, &screen).object();
        LoadingBar& bar = fill.add<LoadingBar>();
        bar.seconds = c.seconds;
        world.awaken(screen);
        for (int i = 0; i < 50; ++i)
            frame();
        EXPECT_NEAR(bar.fraction(), c.after1s, 0.02f);
        screen.setActive(false);
    }
}

}  // namespace
}  // namespace stripes::test
