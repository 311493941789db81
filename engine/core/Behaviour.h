#pragma once
// A game behaviour: a component with the engine's steps and hooks, delayed calls and
// resumable routines. Code names the member it schedules, so a wrong name does not compile:
//
//   invoke<&Tiger::Roar>(2.f);
//   startRoutine<&Tiger::Prowl>(1.f);
//
// The member must be one of the operations (routines) its type registers; the forms by name
// are for names that come from data.
#include <any>
#include <cstdint>
#include <string_view>
#include <type_traits>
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
    template <auto Member, class... Arg>
    void invoke(float seconds, Arg... arg) {
        invokeRegistered(&is<Member>, seconds, OpArg(arg...));
    }
    // Runs an operation by name at once (bindings, animation events, tween completion).
    void call(std::string_view operation, const OpArg& arg = {});

    // Starts a routine; it runs at once up to its first wait and ends with this behaviour.
    void startRoutine(Routine routine);
    void startRoutine(std::string_view name, float argument);
    template <auto Member>
    void startRoutine(float argument) {
        startRegistered(&is<Member>, argument);
    }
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
    // Whether a table entry holds this very member.
    using MemberTest = bool (*)(const std::any&);
    template <auto Member>
    static bool is(const std::any& entry) {
        static_assert(std::is_member_function_pointer_v<decltype(Member)>,
                      "name a member function: invoke<&Type::Operation>");
        const auto* held = std::any_cast<decltype(Member)>(&entry);
        return held && *held == Member;
    }
    void invokeRegistered(MemberTest member, float seconds, OpArg arg);
    void startRegistered(MemberTest member, float argument);

    const OperationInfo& operationNamed(std::string_view name) const;
    void schedule(const OperationInfo& op, float seconds, OpArg arg);
    void routineFinished(Routine::Handle h);

    bool started_ = false;
    size_t listIndex_ = SIZE_MAX;   // place in the world's behaviour list
    size_t startIndex_ = SIZE_MAX;  // place in the world's list of those not yet started
    std::vector<Routine::Handle> routines_;
};

}  // namespace stripes
