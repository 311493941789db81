/*
 * Plays a parsed script as a coroutine: run() takes the steps in order, and perform() turns each
 * verb into a call on the driver, awaiting those that take game time. It dereferences words and
 * numbers unchecked, relying on the checks in Script::parse().
 */
#include "app/drive/ScriptRunner.h"

#include <string>

namespace stripes {

DriveTask ScriptRunner::run() {
    for (const ScriptStep& step : script_.steps) {
        current_ = &step;
        co_await perform(step);
    }
    // Reached only after the last step; a run that stops earlier leaves the pointer at the step in
    // progress.
    current_ = nullptr;
}

DriveTask ScriptRunner::perform(const ScriptStep& step) {
    const auto& w = step.words;
    const std::string& verb = step.verb;
    if (verb == "wait") {
        co_await driver_.wait(*step.number(0));
    } else if (verb == "frames") {
        co_await driver_.frames(*step.whole(0));
    } else if (verb == "click") {
        driver_.click(w[0]);
        co_await nextFrame();
    } else if (verb == "key") {
        driver_.key(w[0], w[1] == "down");
        co_await nextFrame();
    } else if (verb == "tap") {
        co_await driver_.tap(w[0]);
    } else if (verb == "axis") {
        // Nothing is awaited here or for a stick line, so the step after it follows within the
        // same frame.
        driver_.axis(w[0], *step.number(1));
    } else if (verb == "stick") {
        driver_.stick(*step.number(0), *step.number(1));
    } else if (verb == "goto") {
        co_await driver_.walkTo(*step.number(0), *step.number(1));
    } else if (verb == "attack") {
        driver_.attack();
        co_await nextFrame();
    } else if (verb == "hunt") {
        co_await driver_.hunt(w[0]);
    } else if (verb == "gather") {
        co_await driver_.gather(w[0]);
    } else if (verb == "expect-log") {
        co_await driver_.expectLog(w[0]);
    } else if (verb == "expect-pref") {
        driver_.expectPref(w[0], *step.whole(1));
    } else if (verb == "expect-active") {
        driver_.expectActive(w[0]);
    } else if (verb == "screenshot") {
        driver_.screenshot(w[0]);
        co_await nextFrame();
    }
}

}  // namespace stripes
