// How platform keys, controller buttons and fingers become the game's input.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/WindowKeys.h"
#include "engine/platform/WindowTouchIds.h"
#include "engine/render/PlaceholderTexture.h"

namespace stripes {
namespace {

TEST(WindowKeys, PlatformKeysBecomeTheGamesKeys) {
    // Several platform keys may lead to one game key: both Enter keys do, and Android's back key
    // joins Escape. A key the game has no use for gives nullopt.
    const std::pair<int, std::optional<Key>> cases[] = {
        {SDLK_a, Key::A},
        {SDLK_w, Key::W},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Digit0},
        {SDLK_9, Key::Digit9},
        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_LEFT, Key::Left},
        {SDLK_RSHIFT, Key::RightShift},
        {SDLK_CAPSLOCK, std::nullopt},
    };
    for (const auto& [sym, key] : cases)
        EXPECT_EQ(keyFromSdl(sym), key) << SDL_GetKeyName(sym);
}

TEST(WindowKeys, ControllerButtonsPressTheKeysTheGameKnows) {
    EXPECT_EQ(keyFromControllerButton(SDL_CONTROLLER_BUTTON_A), Key::Space);
    EXPECT_EQ(keyFromControllerButton(SDL_CONTROLLER_BUTTON_X), Key::F);
    EXPECT_EQ(keyFromControllerButton(SDL_CONTROLLER_BUTTON_B), Key::Escape);
    EXPECT_EQ(keyFromControllerButton(SDL_CONTROLLER_BUTTON_START), Key::Enter);
    EXPECT_EQ(keyFromControllerButton(SDL_CONTROLLER_BUTTON_DPAD_UP), Key::Up);
    // A button without a key gives nullopt, as an unmapped keyboard key does.
    EXPECT_EQ(keyFromControllerButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), std::nullopt);
}

// Finger 900 takes 1 and 901 takes 2. Lifting 900 frees 1, which 902 then gets while 901 keeps 2,
// so two fingers are held at the end.
TEST(WindowTouchIds, EachFingerKeepsASmallIdWhichIsFreedWhenLifted) {
    WindowTouchIds ids;
    EXPECT_EQ(ids.idFor(900, false), 1);
    EXPECT_EQ(ids.idFor(901, false), 2);
    EXPECT_EQ(ids.idFor(900, false), 1) << "the same finger";
    ids.release(900);
    EXPECT_EQ(ids.idFor(902, false), 1) << "the lowest free id";
    EXPECT_EQ(ids.size(), 2u);
}

TEST(WindowTouchIds, TheMouseFingerKeepsIdOne) {
    WindowTouchIds ids;
    // With the flag set, 1 is passed over even though no finger holds it, so numbering starts at
    // 2.
    EXPECT_EQ(ids.idFor(5, true), 2);
    EXPECT_EQ(ids.idFor(6, true), 3);
}

TEST(PlaceholderTexture, EachNameHasItsOwnSteadyColour) {
    EXPECT_EQ(placeholderColor("TigerBody1"), placeholderColor("TigerBody1"));
    const char* names[] = {"TigerBody1", "TigerBody2", "bark", "leaves", "PlayButton"};
    for (const char* a : names) {
        for (const char* b : names) {
            // This compares addresses, not text, which is enough to skip a name against itself
            // because both loops walk the same array.
            if (a != b) {
                EXPECT_NE(placeholderColor(a), placeholderColor(b)) << a << " " << b;
            }
        }
    }
    const auto px = placeholderPixels("bark", 16);
    // 16 by 16 pixels of four bytes make 1024. Byte 3 is the first pixel's alpha, so 255 means
    // opaque.
    ASSERT_EQ(px.size(), 16u * 16u * 4u);
    EXPECT_EQ(px[3], 255);
}

}  // namespace
}  // namespace stripes
