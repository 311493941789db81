#pragma once
// A behaviour that writes every engine call it receives into a shared journal, as
// "label.hook", and can be told to do something when a given hook runs (destroy, activate,
// schedule...). The tests read the journal to check the order the engine promises.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace stripes::test {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
  public:
    // Registers "Recorder" with its operations and routines; safe to call more than once.
    static void registerType();

    Recorder() = default;
    Recorder(Journal* j, std::string l) : journal(j), label(std::move(l)) {}

    Journal* journal = nullptr;
    std::string label;
    // Physics steps come many to a frame; they are written down only when asked for.
    bool journalSteps = false;
    // Runs after the named hook has been written down ("frame", "destroy", "OpInt",
    // "triggerEnter", ...).
    std::map<std::string, std::function<void(Recorder&)>> actions;

    // Reached by name.
    void Op() { note("Op"); }
    void OpInt(int v) { note("OpInt(" + std::to_string(v) + ")"); }
    void OpBool(bool v) { note(std::string("OpBool(") + (v ? "true" : "false") + ")"); }
    Routine Wait(float t);
    Routine Ticks(float t);  // three waits of t each

  protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onPhysicsStep() override { note("physics", journalSteps); }
    void onCollisionEnter(Object& other) override { note("collisionEnter(" + other.name() + ")"); }
    void onTriggerEnter(Object& other) override { note("triggerEnter(" + other.name() + ")"); }
    void onTriggerStay(Object& other) override { note("triggerStay(" + other.name() + ")"); }
    void onTriggerExit(Object& other) override { note("triggerExit(" + other.name() + ")"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

  private:
    void note(const std::string& hook, bool write = true);
};

// A behaviour that is not in the type table.
class Unlisted : public Behaviour {};

}  // namespace stripes::test
