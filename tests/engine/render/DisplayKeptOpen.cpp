// Keeps the display and the OpenGL driver loaded for the whole test run. Each test opens and
// closes its own window; without this the driver would be unloaded between tests, and the
// leak checker would count the driver's own start-up allocations, left without a root once
// its library is unmapped, as leaks of ours.
#include <SDL.h>
#include <gtest/gtest.h>

namespace stripes::test {
namespace {

class DisplayKeptOpen : public ::testing::Environment {
  public:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            SDL_GL_LoadLibrary(nullptr);
    }
};

const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new DisplayKeptOpen);

}  // namespace
}  // namespace stripes::test
