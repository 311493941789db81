// The control hints under the HUD: the keys on a desktop on every level, the touch controls on
// a phone on the first level only.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/store/PreferencesStore.h"
#include "game/level/ControlHints.h"
#include "game/progress/PrefKeys.h"

namespace stripes::test {
namespace {

TEST(ControlHints, KeysOnADesktopTouchOnAPhoneOnTheFirstLevel) {
    struct Case {
        PlatformKind platform;
        int level;  // 0: never written, a first run
        bool keys, touch;
    };
    const Case cases[] = {
        {PlatformKind::Desktop, 1, true, false},  {PlatformKind::Desktop, 4, true, false},
        {PlatformKind::Android, 1, false, true},  {PlatformKind::IPhone, 1, false, true},
        {PlatformKind::Android, 2, false, false}, {PlatformKind::Android, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("platform " + std::to_string(int(c.platform)) + ", level " +
                     std::to_string(c.level));
        World world;
        auto store = PreferencesStore::inMemory();
        world.provide<PreferencesStore>(*store);
        Application app(world, c.platform, "com.test");
        if (c.level)
            store->setInt(PrefKeys::CurrentLevel, c.level);
        Object& keys = world.create("Keys");
        Object& touch = world.create("Touch");
        Object& holder = world.create("Hints");
        auto& hints = holder.add<ControlHints>();
        hints.keysHint = keys.ref();
        hints.touchHint = touch.ref();
        world.awaken(keys);
        world.awaken(touch);
        world.awaken(holder);
        world.frame(0.02f);
        EXPECT_EQ(keys.activeSelf(), c.keys);
        EXPECT_EQ(touch.activeSelf(), c.touch);
    }
}

}  // namespace
}  // namespace stripes::test
