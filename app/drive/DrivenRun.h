#pragma once
// Runs the game's frames while a task drives it, until the task ends.
#include <functional>
#include <string>

#include "app/drive/DriveTask.h"

namespace stripes {

class Runtime;

// Empty when the task ran to its end; otherwise what the failing step saw.
// `everyFrame` runs after each frame, before the task goes on.
std::string runDriven(Runtime& runtime, DriveTask task, std::function<void()> everyFrame = {});

}  // namespace stripes
