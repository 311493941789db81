// Every button of the three menu screens reaches an operation registered by name.
#include "tests/game/frontend/FrontendWorld.h"

namespace stripes::test {
namespace {

class ScreenBindings : public FrontendWorld {};

TEST_F(ScreenBindings, EveryMenuButtonIsBoundToARegisteredOperation) {
    start();
    for (int scene : {kMainMenu, kLevelSelection, kBusSelection}) {
        open(scene);
        SCOPED_TRACE(screen());
        EXPECT_EQ(validateBindings(world), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace stripes::test
