// The platform's events as the game sees them: keys by name, the mouse as pointer 0 with y
// up, the mouse as a finger in phone mode, touches, a controller's stick and buttons, focus
// and minimise as the background notification, closing as quitting, and resizes.
#include <SDL.h>
#include <gtest/gtest.h>

#include "RenderWorld.h"
#include "engine/platform/Application.h"

namespace stripes::test {
namespace {

// Puts hand-made SDL events on SDL's queue and checks what the game sees of them. The helpers fill
// in an event and push() queues it; nothing reaches Input until step() pumps the queue and then
// runs one world frame. Tests therefore queue a batch, step once and read the state. Presses and
// releases last for a single step, so a test that checks both puts them in separate steps.
class WindowEvents : public RenderWorld {
  protected:
    // Takes a copy, so a caller may change its event and push it again, as the controller test
    // does for its second axis.
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative value
        // on error. A failure here leaves only this helper; the test carries on, already marked as
        // failed.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void key(SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.windowID = SDL_GetWindowID(window->sdlWindow());
        push(e);
    }
    void mouseButton(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(window->sdlWindow());
        push(e);
    }
    void mouseMove(int x, int y, bool held) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        // For motion SDL reports a mask of the buttons held, not a pressed or released state.
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
        push(e);
    }
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        push(e);
    }
    void step() {
        // Events go in before the frame, so the world's update already sees this step's input.
        window->pumpEvents();
        world.frame(1.f / 60.f);
    }
    // Gives null when no pointer has this id, which is how the phone mode test sees that a finger
    // is gone. The tests use the result before the next step().
    const Input::Pointer* pointer(int id) const {
        for (const Input::Pointer& p : input->pointers()) {
            if (p.id == id)
                return &p;
        }
        return nullptr;
    }
};

TEST_F(WindowEvents, KeysArriveByTheirNames) {
    STRIPES_OPEN_OR_SKIP(1280, 720, false);
    key(SDLK_w, true);
    key(SDLK_SPACE, true);
    step();
    EXPECT_TRUE(input->held(Key::W));
    EXPECT_TRUE(input->buttonDown("Jump"));
    key(SDLK_w, false);
    key(SDLK_ESCAPE, true);
    step();
    EXPECT_TRUE(input->released(Key::W));
    EXPECT_TRUE(input->backPressed());
}

TEST_F(WindowEvents, TheMouseIsPointerZeroCountedFromTheBottom) {
    STRIPES_OPEN_OR_SKIP(1280, 720, false);
    mouseButton(100, 20, true);
    step();
    const Input::Pointer* p = pointer(Input::kMouse);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->down);
    // SDL counts y from the top and the game from the bottom: 720 - 20 = 700.
    EXPECT_EQ(p->position, Vec2(100.f, 700.f));
    mouseButton(100, 20, false);
    step();
    EXPECT_TRUE(input->pointerUp(Input::kMouse));
}

TEST_F(WindowEvents, InPhoneModeTheMouseIsAFingerThatOnlyExistsWhilePressed) {
    STRIPES_OPEN_OR_SKIP(1280, 720, false);
    window->setPhoneMode(true);
    // A move with no button held must not create a finger.
    mouseMove(300, 300, false);
    step();
    EXPECT_EQ(pointer(Window::kPhoneMousePointer), nullptr) << "no hovering finger";
    mouseButton(300, 300, true);
    // Press and move arrive in the same step, so the finger is already at the later position: y is
    // 720 - 310 = 410.
    mouseMove(320, 310, true);
    step();
    const Input::Pointer* finger = pointer(Window::kPhoneMousePointer);
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->held);
    EXPECT_EQ(finger->position, Vec2(320.f, 410.f));
    // In phone mode the press goes to the finger's id alone and the ordinary mouse pointer stays
    // up.
    EXPECT_FALSE(input->pointerHeld(Input::kMouse));
    mouseButton(320, 310, false);
    step();
    EXPECT_TRUE(input->pointerUp(Window::kPhoneMousePointer));
    // The finger is still listed in the step that lifts it, so that the game can see the release,
    // and is gone one step later.
    step();
    EXPECT_EQ(pointer(Window::kPhoneMousePointer), nullptr);
}

TEST_F(WindowEvents, TouchesArriveAsPointersFromOneUp) {
    STRIPES_OPEN_OR_SKIP(1280, 720, false);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // SDL gives touches as fractions of the window from the top left: 0.25 * 1280 = 320, and 720 -
    // 0.75 * 720 = 180.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    push(e);
    step();
    // SDL's own finger id, 77 here, is not passed on; the first touch becomes pointer 1.
    const Input::Pointer* finger = pointer(1);
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->down);
    EXPECT_EQ(finger->position, Vec2(320.f, 180.f));
}

TEST_F(WindowEvents, AControllerStickDrivesTheAxesAndItsButtonsPressKeys) {
    STRIPES_OPEN_OR_SKIP(1280, 720, false);
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = -32767;  // pushed away from the player
    push(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = 1000;  // inside the dead zone
    push(e);
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    push(b);
    step();
    // SDL's stick y is negative when pushed up, so the sign is turned round: -32767 becomes
    // exactly 1.
    EXPECT_FLOAT_EQ(input->axis("Vertical"), 1.f);
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 0.f);
    EXPECT_TRUE(input->buttonDown("Jump"));
}

TEST_F(WindowEvents, FocusAndMinimiseReachTheBackgroundNotification) {
    STRIPES_OPEN_OR_SKIP(1280, 720, false);
    // Built before any events are pumped, so that it is there to receive the focus changes.
    Application app(world, PlatformKind::Desktop, "com.example.test");
    key(SDLK_d, true);
    step();
    ASSERT_TRUE(input->held(Key::D));

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    step();
    EXPECT_TRUE(app.inBackground());
    EXPECT_FALSE(input->held(Key::D)) << "a key held while leaving is let go";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    step();
    EXPECT_FALSE(app.inBackground());
    // Starts from the foreground again, so minimising has to send the app to the background by
    // itself, with no focus event to help.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    step();
    EXPECT_TRUE(app.inBackground());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    step();
    EXPECT_FALSE(app.inBackground());
}

TEST_F(WindowEvents, ClosingTheWindowQuits) {
    STRIPES_OPEN_OR_SKIP(1280, 720, false);
    Application app(world, PlatformKind::Desktop, "com.example.test");
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    step();
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(WindowEvents, ANewSizeReachesInputAndTheUiLayout) {
    STRIPES_OPEN_OR_SKIP(1280, 720, false);
    EXPECT_EQ(input->screenSize(), Vec2(1280.f, 720.f));
    // No step() follows: the new size must reach Input during the call itself.
    window->resize(1560, 720);
    EXPECT_EQ(window->width(), 1560);
    EXPECT_EQ(input->screenSize(), Vec2(1560.f, 720.f));
}

TEST_F(WindowEvents, F11AndAltEnterToggleFullscreenAndStayOutOfTheGame) {
    STRIPES_OPEN_OR_SKIP(1280, 720, false);
    key(SDLK_F11, true);
    step();
    EXPECT_TRUE(window->fullscreen());
    EXPECT_FALSE(input->pressed(Key::F11));
    // Leaves fullscreen by the other shortcut, so one test covers both keys and both directions.
    // The Alt modifier is what sets this apart from a plain Enter.
    key(SDLK_RETURN, true, KMOD_LALT);
    step();
    EXPECT_FALSE(window->fullscreen());
    EXPECT_FALSE(input->pressed(Key::Enter));
}

}  // namespace
}  // namespace stripes::test
