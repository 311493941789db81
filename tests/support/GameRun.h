#pragma once
// The real game on the game's own scene files: every engine module, saved progress in a fresh
// folder, and the frame loop driven by hand. Headless by default; with a window size it draws
// in a real (hidden) window and plays in real time, for tests that look at the picture.
// Buttons are pressed as a touch presses them (the driver's press and click), so a binding
// that the screen does not show cannot be pressed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "app/drive/Driver.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Preferences.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {

inline std::filesystem::path assetsRoot() {
    const char* env = std::getenv("STRIPES_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path(STRIPES_SOURCE_DIR) / "assets";
}

struct WindowSize {
    int width, height;
};

class GameRun {
  public:
    // Throws WindowError when a window is asked for and there is no display.
    explicit GameRun(const std::string& platform = "desktop", std::optional<WindowSize> window = {})
        : windowed_(window.has_value()) {
        Log::setStderr(false);
        ClassWideValues::resetAll();
        Options options;
        options.headless = !window;
        if (window) {
            options.width = window->width;
            options.height = window->height;
            options.hiddenWindow = true;
        }
        options.seed = 11;
        options.platform = platform;
        options.dataDir = (scratch_ / "data").string();  // a first run: no saved progress yet
        options.assetsDir = assetsRoot().string();
        runtime_ = std::make_unique<Runtime>(options);
        driver_ = std::make_unique<Driver>(runtime_->world());
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Runtime& runtime() { return *runtime_; }
    World& world() { return runtime_->world(); }
    SceneManager& scenes() { return runtime_->scenes(); }
    Driver& driver() { return *driver_; }
    std::string activeScene() { return scenes().activeScene().name; }

    // Loads a scene at once, as the end of a frame would.
    void load(const std::string& name) {
        const auto index = scenes().buildOrder().indexOf(name);
        if (!index)
            throw std::runtime_error("no scene " + name + " in the build order");
        scenes().loadNow(*index);
    }
    // The main menu first, as every run starts, so the managers that survive loads exist.
    void loadThroughMenu(const std::string& name) {
        load("MainMenu");
        run(0.1f);
        if (name != "MainMenu")
            load(name);
    }
    // A level as tiger selection leaves it: the level and the tiger chosen, then the load.
    void loadLevel(int level, int tiger = 1) {
        load("MainMenu");
        Preferences::setInt("CurrentLevel", level);
        Preferences::setInt("SelectedBus", tiger);
        load("Gameplay");
    }

    // A level loaded and its objective dialog closed: play has begun.
    void startLevel(int level, int tiger = 1) {
        loadLevel(level, tiger);
        press("OkButtonSetup");
    }

    void frame() { runtime_->frame(); }
    void run(float seconds) {
        if (windowed_) {
            runUntil([] { return false; }, seconds);
            return;
        }
        for (float t = 0.f; t < seconds; t += Runtime::kHeadlessFrame)
            frame();
    }
    // Frames until `done` holds or `timeout` seconds have gone by; whether it held. A window
    // counts the clock's unscaled time, as it plays in real time (a pause stops game time but
    // not this).
    bool runUntil(const std::function<bool()>& done, float timeout) {
        if (windowed_) {
            const double until = world().clock().unscaledTime() + timeout;
            while (!done() && world().clock().unscaledTime() < until)
                frame();
            return done();
        }
        for (float t = 0.f; t <= timeout; t += Runtime::kHeadlessFrame) {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    Object& at(const std::string& path) {
        Object* o = world().findByPath(path);
        if (!o)
            throw std::runtime_error("no object at " + path);
        return *o;
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }

    // Presses the button bound to `operation` once it is on screen (a slide may bring it in).
    void press(const std::string& operation, std::optional<int> argument = {}, float within = 3.f) {
        if (!runUntil([&] { return driver_->buttonFor(operation, argument) != nullptr; }, within)) {
            throw std::runtime_error("no button for " + operation + " on screen");
        }
        driver_->press(operation, argument);
        frame();
    }
    // Presses the button at that path once it is on screen, as `press` does.
    void click(const std::string& path, float within = 3.f) {
        runUntil([&] { return driver_->clickable(path); }, within);
        driver_->click(path);  // says what is wrong with a button that never came
        frame();
    }

    // Every object of the loaded scenes, active or not.
    std::vector<Object*> everyObject() {
        std::vector<Object*> out, stack;
        for (auto& r : world().roots())
            stack.push_back(r.get());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (o->destroyed())
                continue;
            out.push_back(o);
            for (auto& c : o->children())
                stack.push_back(c.get());
        }
        return out;
    }
    template <class T>
    std::vector<T*> every() {
        std::vector<T*> out;
        for (Object* o : everyObject()) {
            for (T* c : o->getAll<T>())
                out.push_back(c);
        }
        return out;
    }

  private:
    bool windowed_;
    const ScratchDir scratch_{"game"};  // outlives the runtime, which writes there until it goes
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace stripes::test
