#pragma once
// Runs the game's frames while a task drives it, until the task ends.
#include <string>

#include "app/drive/DriveTask.h"

namespace stripes {

class Runtime;

// Empty when the task ran to its end; otherwise what the failing step saw.
std::string runDriven(Runtime& runtime, DriveTask task);

}  // namespace stripes
