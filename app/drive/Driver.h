#pragma once
// The actions of scripted and automatic play, each made of the game's real inputs: button
// presses as a touch makes them, keys, virtual axes, the on-screen joystick. Multi-frame
// actions are tasks; a failed action throws DriveFailure with what it saw.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/drive/DriveTask.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace stripes {

class Object;
class ThirdPersonUserControl;
class World;

class Driver {
  public:
    explicit Driver(World& world);
    ~Driver();

    World& world() { return world_; }

    DriveTask wait(float seconds);  // game time (wall time while the game is paused)
    DriveTask frames(int count);

    // Presses the UI button at that path as a touch would; it must be active and visible.
    void click(const std::string& path);
    bool clickable(const std::string& path);
    bool clickable(Object& button);
    void key(const std::string& name, bool down);
    DriveTask tap(const std::string& name);
    void axis(const std::string& name, float value);
    void stick(float x, float y);  // the on-screen joystick of the HUD

    // The active, visible button bound to that operation (and argument), if any.
    Object* buttonFor(const std::string& operation, std::optional<int> argument = {});
    // Presses it; fails when there is none on screen.
    void press(const std::string& operation, std::optional<int> argument = {});
    // Waits until `done` holds, up to `timeout` seconds; fails with `what` otherwise.
    DriveTask until(std::function<bool()> done, float timeout, std::string what);

    // Walks the tiger to (x, z) along the navigation mesh, steering with the stick; stops
    // early once `arrived` holds.
    DriveTask walkTo(float x, float z, float within = 1.2f, float timeout = 90.f,
                     std::function<bool()> arrived = {});
    void attack();  // presses the HUD's attack button
    // The nearest active object with that tag to the tiger (or to the origin without one).
    Object* nearest(const std::string& tag);
    // Walks the tiger onto the nearest active object with that tag (a bone, a piece of meat).
    DriveTask gather(const std::string& tag, float timeout = 60.f);
    // Walks up to a goal along the navigation mesh, as a player would, until it takes the
    // tiger: the goal's volume is gone, or the tiger is held or hidden (a home hides it).
    DriveTask reach(Object& trigger, float timeout = 90.f);
    // Finds, chases and attacks the nearest living character with that tag until it dies.
    DriveTask hunt(const std::string& tag, float timeout = 120.f);

    // A log line since the last expect contains `text`, within the next 10 s of game time.
    DriveTask expectLog(const std::string& text);
    void expectPref(const std::string& key, int value);
    void expectActive(const std::string& path);

    // Writes a picture of the screen; only with a window.
    void screenshot(const std::string& file);
    std::function<bool(const std::string&)> screenshotHook;

    ThirdPersonUserControl* tiger();
    bool phoneControls() const;

    // Closes a full-screen ad as a player would: an interstitial at once, a rewarded video
    // once its countdown has run out.
    void closeAds();
    // The close button of the full-screen ad up now, once it may be closed; else null.
    Object* adCloseButton();

    // Lets go of the stick and the axes.
    void standStill();
    // Pushes the stick (or the axes) toward a world direction on the ground; zero stops.
    void steer(const Vec3& direction);

    // The stick (x right, y forward, the larger at full travel) that walks the tiger along
    // that world direction on the ground, as the camera now looks.
    Vec2 stickToward(const Vec3& direction);

  private:
    Object& objectAt(const std::string& path);
    DriveTask walkToward(Object& target, float within, float timeout);

    World& world_;
    LogCapture log_;
    size_t logMark_ = 0;
};

}  // namespace stripes
