#pragma once
// Runs a script's steps, one after another, with the driver's actions.
#include "app/drive/DriveTask.h"
#include "app/drive/Driver.h"
#include "app/drive/Script.h"

namespace stripes {

class ScriptRunner {
  public:
    ScriptRunner(Driver& driver, const Script& script) : driver_(driver), script_(script) {}

    DriveTask run();
    // The step that was running when the task stopped (for the failure message).
    const ScriptStep* current() const { return current_; }

  private:
    DriveTask perform(const ScriptStep& step);

    Driver& driver_;
    const Script& script_;
    const ScriptStep* current_ = nullptr;
};

}  // namespace stripes
