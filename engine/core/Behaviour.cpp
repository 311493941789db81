/*
 * Turns a request for an operation or routine, given by name or by member, into its entry in the
 * type's registered tables, then schedules, calls or starts it. Delayed calls go to the world's
 * scheduler, while suspended routines stay in routines_, which owns their handles until they
 * finish or are stopped. A routine's alive flag is cleared before its handle is destroyed, as the
 * flag is reached through the promise.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

// The entry of the type's table that holds the member code named.
template <class Entry>
const Entry& entryFor(const TypeInfo* info,
                      std::map<std::string, Entry, std::less<>> TypeInfo::*table,
                      bool (*member)(const std::any&), const char* kind) {
    if (info) {
        // The tables are keyed by name, so finding a member means testing the entries one by one.
        for (auto& [name, entry] : info->*table) {
            if (member(entry.member))
                return entry;
        }
    }
    throw UnknownName((info ? info->name : std::string("an unregistered behaviour")) +
                      ": the member named in code is not one of its registered " + kind + "s");
}

}  // namespace

Behaviour::~Behaviour() {
    // The list holds bare handles, whose frames would not be freed by the vector's own destructor.
    stopAllRoutines();
}

// Throws both for an unregistered type and for an unknown name, so callers can use the result
// without a check.
const OperationInfo& Behaviour::operationNamed(std::string_view name) const {
    const TypeInfo* info = typeInfo();
    if (!info)
        throw UnknownName("behaviour type is not registered; cannot reach " + std::string(name));
    const OperationInfo* op = info->operation(name);
    if (!op)
        throw UnknownName(info->name + " has no operation " + std::string(name));
    return *op;
}

void Behaviour::invoke(std::string_view operation, float seconds) {
    invoke(operation, seconds, {});
}

void Behaviour::invoke(std::string_view operation, float seconds, OpArg arg) {
    schedule(operationNamed(operation), seconds, arg);
}

void Behaviour::invokeRegistered(MemberTest member, float seconds, OpArg arg) {
    schedule(entryFor(typeInfo(), &TypeInfo::operations, member, "operation"), seconds, arg);
}

void Behaviour::schedule(const OperationInfo& op, float seconds, OpArg arg) {
    World& w = world();
    // The due time is in game time: at time scale 0.5, a 2 s delay takes about 4 s of real time.
    w.scheduler().callLater(*this, op, arg, w.clock().time() + seconds);
}

void Behaviour::call(std::string_view operation, const OpArg& arg) {
    operationNamed(operation).call(*this, arg);
}

void Behaviour::startRoutine(Routine routine) {
    // After the release this function owns the handle, so it must either destroy it or store it.
    Routine::Handle h = routine.release();
    if (!h)
        return;
    // A routine that has already finished has nothing left to resume and never enters the list.
    if (h.done()) {
        *h.promise().alive = false;
        h.destroy();
        return;
    }
    h.promise().owner = this;
    routines_.push_back(h);
}

void Behaviour::startRoutine(std::string_view name, float argument) {
    const TypeInfo* info = typeInfo();
    const RoutineInfo* r = info ? info->routine(name) : nullptr;
    if (!r) {
        throw UnknownName((info ? info->name : std::string("unregistered behaviour")) +
                          " has no routine " + std::string(name));
    }
    startRoutine(r->start(*this, argument));
}

void Behaviour::startRegistered(MemberTest member, float argument) {
    startRoutine(
        entryFor(typeInfo(), &TypeInfo::routines, member, "routine").start(*this, argument));
}

void Behaviour::stopAllRoutines() {
    for (auto h : routines_) {
        *h.promise().alive = false;
        h.destroy();
    }
    routines_.clear();
}

void Behaviour::routineFinished(Routine::Handle h) {
    auto it = std::find(routines_.begin(), routines_.end(), h);
    // A handle not in the list is left alone, so one that stopAllRoutines() dropped is not
    // destroyed twice.
    if (it == routines_.end())
        return;
    routines_.erase(it);
    *h.promise().alive = false;
    h.destroy();
}

// The wait holds only a duration, so the world comes from World::current(); the wake-up is in game
// time, like invoke().
void WaitSeconds::await_suspend(Routine::Handle h) const {
    World& w = World::current();
    w.scheduler().resumeLater(h, w.clock().time() + seconds);
}

}  // namespace stripes
