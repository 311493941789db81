/*
 * Owns the SDL window, its GL context and at most one open game controller, and turns SDL events
 * into calls on Input and the Application. The constructor starts the subsystems, then the window,
 * then the context, and offers itself to the world last; the destructor goes the other way.
 * pumpEvents shows an event to the hook first, and handle then sorts it by type to its handler.
 * Mouse and touch positions are scaled by the drawable size that refreshSize stores, so that size
 * has to follow the window's.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/LoadedLibraries.h"
#include "engine/platform/WindowKeys.h"

namespace stripes {
namespace {

// A stick has to move this far (of its full travel) before it counts, so a worn stick
// resting slightly off centre does not walk the tiger.
constexpr float kStickDeadZone = 0.22f;

// controller_ is a void* because the header includes no SDL header; this casts it back.
SDL_GameController* asController(void* p) {
    return static_cast<SDL_GameController*>(p);
}

}  // namespace

Window::Window(World& world, WindowOptions options)
    : world_(world), fullscreen_(options.fullscreen), phoneMode_(options.phoneMode) {
    // Taken before SDL starts video, so that the libraries it and the GL driver bring in count as
    // new in keepLoadedSince below.
    const std::set<std::string> librariesBefore = loadedLibraries();
    // Touches arrive as touches and the mouse as the mouse; neither is copied into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A fullscreen window stays up when the focus goes elsewhere, instead of minimising.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("no display to open a window on: ") + SDL_GetError());
    // Controllers are a bonus: without them the keyboard, mouse and touch still play.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_)
        Log::warn(std::string("Game controllers are not available: ") + SDL_GetError());

#ifdef __EMSCRIPTEN__
    // A browser offers WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // The GL attributes are read when the window and the context are created, so all of them must
    // be set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn offscreen (with their own depth) and copied in: the window's own depth
    // buffer would be a screenful of memory nothing uses.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (fullscreen_)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    // A constructor that throws gets no destructor call, so this failure path and the next undo by
    // hand what was started. The error text is copied first, because the clean-up calls may
    // overwrite it.
    if (!window_) {
        const std::string why = SDL_GetError();
        quitSubsystems();
        throw WindowError("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        quitSubsystems();
        throw WindowError("no OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The display's and the GL driver's libraries, now all loaded, stay for the process's life.
    keepLoadedSince(librariesBefore);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // Stops at the first joystick that opens as a game controller, and does nothing when the
    // controller subsystem did not start.
    for (int i = 0; controllers_ && i < SDL_NumJoysticks() && !controller_; ++i)
        openController(i);
    // Fills width_ and height_ before anyone can find this window through the world.
    refreshSize();
    world_.provide<Window>(*this);
}

Window::~Window() {
    // Withdrawn first, so that nobody finds a window that is half taken down. The context then
    // goes before its window, and the subsystems last.
    world_.withdraw<Window>(*this);
    if (controller_)
        SDL_GameControllerClose(asController(controller_));
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    quitSubsystems();
}

// SDL counts the starts of each subsystem, so a quit must match a start that succeeded; hence the
// test of controllers_. The constructor's failure paths use this too.
void Window::quitSubsystems() {
    if (controllers_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Window* Window::of(World& world) {
    return world.service<Window>();
}

void Window::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // An empty hook_ tests false, so without a hook the event goes straight to handle.
        if (hook_ && hook_(event))
            continue;
        handle(event);
    }
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::resize(int width, int height) {
    if (fullscreen_ || width <= 0 || height <= 0)
        return;
    SDL_SetWindowSize(window_, width, height);
    refreshSize();
}

void Window::setFullscreen(bool on) {
    // On failure fullscreen_ keeps its old value, so the next toggle tries the same switch again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warn(std::string("Could not switch fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    refreshSize();
}

void Window::setPhoneMode(bool on) {
    if (on == phoneMode_)
        return;
    // Lift whatever the mouse holds under the old mode before it changes meaning.
    if (Input* input = world_.service<Input>()) {
        const Vec2 at = input->pointerPosition(Input::kMouse);
        input->feedPointer(phoneMode_ ? kPhoneMousePointer : Input::kMouse, at, false);
    }
    // The press has ended for both modes; a button still held counts again at the next mouse event
    // that reports it.
    phoneMouseDown_ = false;
    phoneMode_ = on;
}

void Window::refreshSize() {
    // Pixels, not window points: a 1280x720 window on a screen of scale 2 gives 2560x1440.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (Input* input = world_.service<Input>())
        input->setScreenSize(width_, height_);
}

void Window::setBackground(bool background) {
    // A key let go while another window has the focus sends no release here and would stay down,
    // so everything is lifted on the way out. Coming back needs no such step.
    if (background) {
        if (Input* input = world_.service<Input>())
            input->releaseAll();
    }
    if (Application* app = Application::of(world_))
        app->setInBackground(background);
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (Application* app = Application::of(world_))
                app->quit();
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleTouch(event);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL also announces controllers that were there at the start. The one the constructor
            // opened is then already in controller_, so it is not opened twice, and further ones
            // are ignored.
            if (!controller_)
                openController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is a joystick instance id, while for an added device it is a device
            // index. The open controller's instance id is therefore looked up for the comparison,
            // and another controller leaving changes nothing.
            if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                   asController(controller_))) == event.cdevice.which) {
                SDL_GameControllerClose(asController(controller_));
                controller_ = nullptr;
                if (Input* input = world_.service<Input>()) {
                    // A stick that is gone sends no more motion, so its last tilt would otherwise
                    // stay on the axes.
                    input->clearAxis("Horizontal");
                    input->clearAxis("Vertical");
                }
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            handleController(event);
            break;
        default:
            break;
    }
}

void Window::handleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        // Also sent when the program itself changes the size, which SDL_WINDOWEVENT_RESIZED is
        // not.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            refreshSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setBackground(false);
            break;
        default:
            break;
    }
}

void Window::handleKey(const SDL_Event& event) {
    // Auto-repeat would feed the same press again and again while a key is held.
    if (event.key.repeat)
        return;
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Keycode sym = event.key.keysym.sym;
    const bool altEnter = sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT);
    // Press and release are both kept from Input, but only the press toggles; otherwise one stroke
    // would switch twice. The Alt key itself still reaches Input.
    if (sym == SDLK_F11 || altEnter) {
        if (down)
            toggleFullscreen();
        return;
    }
    Input* input = world_.service<Input>();
    if (!input)
        return;
    if (auto key = keyFromSdl(sym))
        input->feedKey(*key, down);
}

void Window::handleMouse(const SDL_Event& event) {
    Input* input = world_.service<Input>();
    if (!input)
        return;
    int x = 0;
    int y = 0;
    bool left = false;
    if (event.type == SDL_MOUSEMOTION) {
        // A mouse event made from a touch is dropped, because the finger itself comes through
        // handleTouch.
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return;
        x = event.motion.x;
        y = event.motion.y;
        // Motion carries the buttons held at that moment, so a drag keeps feeding a pressed
        // pointer.
        left = (event.motion.state & SDL_BUTTON_LMASK) != 0;
    } else {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return;
        x = event.button.x;
        y = event.button.y;
        left = event.type == SDL_MOUSEBUTTONDOWN;
    }
    // Window points to drawable pixels (they differ on high-density screens), y up.
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const float sx = windowW > 0 ? float(width_) / float(windowW) : 1.f;
    const float sy = windowH > 0 ? float(height_) / float(windowH) : 1.f;
    // With a 1280x720 window on 2560x1440 pixels both scales are 2, so a mouse at (100, 50)
    // becomes (200, 1440 - 100) = (200, 1340).
    const Vec2 at(float(x) * sx, float(height_) - float(y) * sy);
    if (!phoneMode_) {
        input->feedPointer(Input::kMouse, at, left);
        return;
    }
    // A finger only exists while it touches: no hovering pointer in phone mode.
    if (left || phoneMouseDown_)
        input->feedPointer(kPhoneMousePointer, at, left);
    // Stored after the feed, so that the event that lets go still passes the test above and
    // delivers the release, while later hovering does not.
    phoneMouseDown_ = left;
}

void Window::handleTouch(const SDL_Event& event) {
    Input* input = world_.service<Input>();
    if (!input)
        return;
    const SDL_TouchFingerEvent& f = event.tfinger;
    // In phone mode a pressed mouse holds id 1, so a new finger then starts at 2. A finger that
    // already has an id keeps it.
    const int id = touchIds_.idFor(f.fingerId, phoneMode_ && phoneMouseDown_);
    // SDL gives finger positions as fractions of the window with y down: (0.25, 0.25) on 1280x720
    // becomes (320, 540).
    const Vec2 at(f.x * float(width_), (1.f - f.y) * float(height_));
    const bool down = event.type != SDL_FINGERUP;
    // The lift has to go out under the finger's own id, so the id is released only after this.
    input->feedPointer(id, at, down);
    if (!down)
        touchIds_.release(f.fingerId);
}

// Takes a device index, not an instance id. A joystick that SDL has no controller mapping for is
// skipped, and a failed open leaves controller_ null, so a later device can still be taken.
void Window::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (controller_) {
        Log::info(std::string("Game controller ") +
                  SDL_GameControllerName(asController(controller_)) + " connected");
    }
}

void Window::handleController(const SDL_Event& event) {
    Input* input = world_.service<Input>();
    if (!input)
        return;
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        const char* axis = nullptr;
        // The raw range is -32768 to 32767, so full travel on the negative side comes out a hair
        // beyond -1.
        float value = float(event.caxis.value) / 32767.f;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            axis = "Horizontal";
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            axis = "Vertical";
            value = -value;  // the stick counts down as positive; our axis counts up
        }
        if (!axis)
            return;
        // Inside the dead zone the keys take the axis back.
        if (std::fabs(value) < kStickDeadZone) {
            input->clearAxis(axis);
        } else {
            // A raw 6000 is about 0.18, inside the dead zone, and clears the axis; 8000 is about
            // 0.24 and is passed on as it is, not rescaled from the zone's edge.
            input->setAxis(axis, value);
        }
        return;
    }
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    if (auto key = keyFromControllerButton(event.cbutton.button))
        input->feedKey(*key, down);
}

}  // namespace stripes
