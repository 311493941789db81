#pragma once
// The game's window on SDL2 with an OpenGL 3.3 core context, and the platform's events.
//
// The frame loop calls pumpEvents() before each World::frame, so that input fed now is seen
// by that frame: keys by our Key enum, the mouse as pointer 0 (y flipped to the UI's
// bottom-left origin), touches as pointers 1 and up, a game controller as the virtual axes
// and keys (left stick or d-pad: "Horizontal"/"Vertical"; A: Space, the "Jump" button; X: F,
// the attack key; B: Escape, back; Start: Enter). Focus loss and minimise put the
// Application in the background and release every key; closing the window asks it to quit.
// F11 or Alt+Enter toggles fullscreen.
//
// Phone mode: mouse presses act as a touch (pointer 1, present only while held), so the
// on-screen joystick and the HUD buttons are driven by the mouse as by a finger.
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/platform/WindowTouchIds.h"

union SDL_Event;
struct SDL_Window;

namespace stripes {

class World;

struct WindowOptions {
    std::string title = "Stripes";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;  // never shown (tests and screenshots)
    bool phoneMode = false;
    bool vsync = true;
};

// No display, or no OpenGL 3.3 core context on it.
class WindowError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Window {
  public:
    // The pointer id the mouse uses in phone mode.
    static constexpr int kPhoneMousePointer = 1;

    // Opens the window and makes its context current. Throws WindowError.
    Window(World& world, WindowOptions options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null in a world without one (headless).
    static Window* of(World& world);

    // Feeds every waiting platform event to Input and the Application.
    void pumpEvents();
    // Shows what was drawn since the last call.
    void swap();

    // The drawable size in pixels (also the Input screen size).
    int width() const { return width_; }
    int height() const { return height_; }
    // Resizes the window (not fullscreen); the new size reaches Input at once.
    void resize(int width, int height);

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }

    bool phoneMode() const { return phoneMode_; }
    void setPhoneMode(bool on);

    // Sees every event first (the debug overlay); returning true keeps it from the game.
    using EventHook = std::function<bool(const SDL_Event&)>;
    void setEventHook(EventHook hook) { hook_ = std::move(hook); }

    SDL_Window* sdlWindow() const { return window_; }

  private:
    void handle(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleTouch(const SDL_Event& event);
    void handleController(const SDL_Event& event);
    void handleWindow(const SDL_Event& event);
    void openController(int deviceIndex);
    void refreshSize();
    void setBackground(bool background);
    void quitSubsystems();

    World& world_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;     // SDL_GLContext
    void* controller_ = nullptr;  // SDL_GameController*
    bool controllers_ = false;    // the controller subsystem started
    int width_ = 0;
    int height_ = 0;
    bool fullscreen_ = false;
    bool phoneMode_ = false;
    bool phoneMouseDown_ = false;
    WindowTouchIds touchIds_;
    EventHook hook_;
};

}  // namespace stripes
