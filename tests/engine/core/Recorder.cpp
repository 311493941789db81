/*
 * Turns hook calls into journal entries and test actions. Hooks, named operations and routines all
 * pass through note, which writes the entry first and then runs the matching action.
 */
#include "tests/engine/core/Recorder.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"

namespace stripes::test {

void Recorder::registerType() {
    TypeRegistry::global()
        .add<Recorder>("Recorder")
        .op("Op", &Recorder::Op)
        .op("OpInt", &Recorder::OpInt)
        .op("OpBool", &Recorder::OpBool)
        .routine("Wait", &Recorder::Wait)
        .routine("Ticks", &Recorder::Ticks);
}

void Recorder::note(const std::string& hook, bool write) {
    if (journal && write)
        journal->push_back(label + "." + hook);
    // Arguments are cut off for the lookup: "OpInt(1)" finds the action "OpInt", while a name
    // without a bracket is used whole.
    auto it = actions.find(hook.substr(0, hook.find('(')));
    if (it == actions.end())
        return;
    // A copy, so that an action may replace or clear the actions.
    auto action = it->second;
    action(*this);
}

Routine Recorder::Wait(float t) {
    note("Wait begin");
    co_await seconds(t);
    note("Wait end");
}

Routine Recorder::Ticks(float t) {
    for (int i = 1; i <= 3; ++i) {
        co_await seconds(t);
        note("tick " + std::to_string(i));
    }
}

}  // namespace stripes::test
