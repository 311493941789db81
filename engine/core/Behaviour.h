#pragma once
// A game behaviour: a component with the engine's steps and hooks, delayed calls by name and
// resumable routines.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/OpArg.h"
#include "engine/core/Routine.h"

namespace stripes {

struct OperationInfo;

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    // Schedules one of this behaviour's own operations, by name, after `seconds` of game time.
    // It still runs when the object was deactivated meanwhile, never after it was destroyed.
    void invoke(std::string_view operation, float seconds);
    void invoke(std::string_view operation, float seconds, OpArg arg);
    // Runs an operation by name at once (bindings, animation events, tween completion).
    void call(std::string_view operation, const OpArg& arg = {});

    // Starts a routine; it runs at once up to its first wait and ends with this behaviour.
    void startRoutine(Routine routine);
    void startRoutine(std::string_view name, float argument);
    void stopAllRoutines();
    size_t routineCount() const { return routines_.size(); }

    bool started() const { return started_; }

  protected:
    friend class World;
    friend class Scheduler;

    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onCollisionEnter(Object& /*other*/) {}
    virtual void onTriggerEnter(Object& /*other*/) {}
    virtual void onTriggerStay(Object& /*other*/) {}
    virtual void onTriggerExit(Object& /*other*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}

  private:
    const OperationInfo& operationNamed(std::string_view name) const;
    void routineFinished(Routine::Handle h);

    bool started_ = false;
    size_t listIndex_ = SIZE_MAX;  // place in the world's behaviour list
    std::vector<Routine::Handle> routines_;
};

}  // namespace stripes
