// The engine modules of a real run, window and renderer included, take each step of the frame
// in the order the game relies on: input before the UI's events; agents move, then poses are
// sampled, then the camera follows, then tweens; the scene manager last.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "app/Runtime.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/gameplay/GameplaySystem.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdScreen.h"
#include "engine/services/NativeAdClient.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TweenSystem.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

TEST(SystemOrder, TheGameRunsItsModulesInTheNamedOrder) {
    const test::ScratchDir scratch("system-order");
    Options options;
    options.dataDir = (scratch / "data").string();
    options.assetsDir = STRIPES_SOURCE_DIR "/assets";
    options.hiddenWindow = true;
    Log::setStderr(false);
    std::unique_ptr<Runtime> runtime;
    try {
        runtime = std::make_unique<Runtime>(options);
    } catch (const WindowError& e) {
        Log::setStderr(true);
        GTEST_SKIP() << "no display: " << e.what();
    }
    Log::setStderr(true);

    // By type name, so that a failure shows which module is out of place.
    const std::vector<std::string> expected = {
        typeid(Input).name(),
        typeid(EventSystem).name(),
        typeid(AudioSystem).name(),
        typeid(AdNetwork).name(),
        typeid(NativeAdClient).name(),
        typeid(PhysicsWorld).name(),
        typeid(NavigationSystem).name(),
        typeid(AnimationSystem).name(),
        typeid(GameplaySystem).name(),
        typeid(TweenSystem).name(),
        typeid(AdScreen).name(),
        typeid(Renderer).name(),
        typeid(SceneManager).name(),
    };
    std::vector<std::string> running;
    const auto& systems = runtime->world().systems();
    for (size_t i = 0; i < systems.size(); ++i) {
        running.emplace_back(typeid(*systems[i].system).name());
        if (i > 0) {
            EXPECT_LT(systems[i - 1].place, systems[i].place) << "one module in each place";
        }
    }
    EXPECT_EQ(running, expected);
}

}  // namespace
}  // namespace stripes
