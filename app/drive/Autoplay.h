#pragma once
// The built-in player: plays through the menus and the chosen levels with the driver's
// actions only (presses, the stick, the virtual axes), closing ads as a player would. It
// prints one line per level with its result and its game time.
#include <cstdio>
#include <string>

#include "app/drive/DriveTask.h"
#include "app/drive/Driver.h"

namespace stripes {

class Autoplay {
  public:
    Autoplay(Driver& driver, int firstLevel, int lastLevel, std::FILE* out = stdout)
        : driver_(driver), first_(firstLevel), last_(lastLevel), out_(out) {}

    DriveTask run();
    bool allCompleted() const { return completed_ == last_ - first_ + 1; }

  private:
    DriveTask toLevel(int level);
    DriveTask throughMainMenu();
    DriveTask throughLevelSelection(int level);
    DriveTask throughTigerSelection();
    DriveTask playLevel(int level);
    DriveTask huntAll(const std::string& tag);
    DriveTask collectAll(const std::string& tag, std::function<bool()> enough);
    DriveTask toScene(const std::string& name, float timeout);
    // The scene's buttons, pressed once they are on screen.
    DriveTask pressWhenShown(const std::string& operation, float timeout,
                             std::optional<int> argument = {});
    bool endingShown();
    std::string activeScene();

    Driver& driver_;
    int first_, last_;
    std::FILE* out_;
    int completed_ = 0;
    bool watchedVideo_ = false;
};

}  // namespace stripes
