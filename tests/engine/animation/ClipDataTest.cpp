// Clip tables and animator controllers as data: what loads, and the message a bad file gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/JsonFile.h"
#include "tests/engine/animation/AnimationWorld.h"
#include "tests/support/LoadError.h"

namespace stripes::test {
namespace {

using ::testing::HasSubstr;

// The events of Hit are listed with 0.4 s before 0.1 s, so finding A first shows that loading
// sorts them by time. A name the table lacks gives a null pointer, not an error.
TEST(ClipTableData, ReadsLengthsLoopsAndEventsInTimeOrder) {
    const ClipTable t = ClipTable::parse(Json::parse(R"({ "clips": {
        "Idle": { "length": 1.5, "loop": true },
        "Hit": { "length": 0.5, "events": [ { "time": 0.4, "call": "B" },
                                            { "time": 0.1, "call": "A" } ] } } })"),
                                         "bear", "bear.json");
    EXPECT_EQ(t.name(), "bear");
    ASSERT_TRUE(t.find("Idle"));
    EXPECT_TRUE(t.find("Idle")->loop);
    EXPECT_DOUBLE_EQ(t.find("Idle")->length, 1.5);
    const Clip* hit = t.find("Hit");
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->loop) << "a clip plays once unless it says otherwise";
    ASSERT_EQ(hit->events.size(), 2u);
    EXPECT_EQ(hit->events[0].call, "A");
    EXPECT_EQ(hit->events[1].call, "B");
    EXPECT_EQ(t.find("Roar"), nullptr);
}

// One faulty file and a part of the message it must give. Clip tables and controllers share this
// type; the name ends up in the test's name and so must be unique within its suite and free of
// spaces and dashes.
struct BadTable {
    const char* name;
    const char* json;
    const char* message;
};

class BadClipTable : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadClipTable, IsAnErrorNamingTheFileAndTheFault) {
    // The second argument of parse is the table's own name; the third is the path that the
    // messages begin with. loadError hands back the message of the error raised inside the lambda.
    const std::string error = loadError(
        [] { ClipTable::parse(Json::parse(GetParam().json), "bear", "animation/bear.json"); });
    EXPECT_THAT(error, HasSubstr("animation/bear.json: "));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadClipTable,
    ::testing::Values(
        BadTable{"no_clips", R"({ "clip": {} })", "a clip table is { \"clips\""},
        BadTable{"unknown_top_key", R"({ "clips": {}, "speed": 2 })", "unknown key \"speed\""},
        BadTable{"unknown_clip_key", R"({ "clips": { "Idle": { "length": 1, "lop": true } } })",
                 "clip \"Idle\": unknown key \"lop\""},
        BadTable{"negative_length", R"({ "clips": { "Idle": { "length": -1 } } })",
                 "clip \"Idle\": the length must be from"},
        BadTable{"zero_length", R"({ "clips": { "Idle": { "length": 0, "loop": true } } })",
                 "clip \"Idle\": the length must be from"},
        BadTable{"no_length", R"({ "clips": { "Idle": { "loop": true } } })",
                 "clip \"Idle\": needs a \"length\""},
        BadTable{"loop_not_a_flag", R"({ "clips": { "Idle": { "length": 1, "loop": 1 } } })",
                 "\"loop\" is true or false"},
        BadTable{"event_after_the_end",
                 R"({ "clips": { "Hit": { "length": 0.9,
                      "events": [ { "time": 1.2, "call": "EndOfAttack" } ] } } })",
                 "clip \"Hit\": event 0: time 1.2 is outside the clip (0 to 0.9 s)"},
        BadTable{"event_before_the_start",
                 R"({ "clips": { "Hit": { "length": 0.9,
                      "events": [ { "time": -0.1, "call": "EndOfAttack" } ] } } })",
                 "is outside the clip"},
        BadTable{"event_without_call",
                 R"({ "clips": { "Hit": { "length": 0.9, "events": [ { "time": 0.5 } ] } } })",
                 "event 0: needs the name of the operation to \"call\""},
        BadTable{"event_unknown_key",
                 R"({ "clips": { "Hit": { "length": 0.9,
                      "events": [ { "time": 0.5, "call": "A", "arg": 1 } ] } } })",
                 "event 0: unknown key \"arg\""},
        BadTable{"events_not_a_list",
                 R"({ "clips": { "Hit": { "length": 0.9, "events": { "time": 0.5 } } } })",
                 "\"events\" is a list"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that is absent and one that is there but does not parse give different messages, and both
// name the file.
TEST_F(AnimationWorld, MissingOrBrokenTableFileIsAnErrorNamingIt) {
    EXPECT_THAT(loadError([&] { animation.table("nosuch"); }),
                HasSubstr("nosuch.json: cannot be read"));
    EXPECT_THAT(loadError([&] { animation.table("broken"); }),
                HasSubstr("broken.json: not valid JSON"));
}

// Compares the handles, not the contents: two requests must yield the same table, and a controller
// must use that one too instead of loading its own copy.
TEST_F(AnimationWorld, TablesAreLoadedOnceAndShared) {
    EXPECT_EQ(animation.table("fixture"), animation.table("fixture"));
    EXPECT_EQ(animation.controller("fixtureAnimator")->table(), animation.table("fixture"));
}

// A suite of its own, because controllers go through another parser and need a table to refer to.
class BadController : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadController, IsAnErrorNamingTheFileAndTheFault) {
    // Holds just what the rows need: Idle as a valid locomotion clip, Swim as a clip that loops
    // and Attack as one that plays once.
    auto fixture = std::make_shared<const ClipTable>(
        ClipTable::parse(Json::parse(R"({ "clips": { "Idle": { "length": 1, "loop": true },
                                    "Swim": { "length": 1, "loop": true },
                                    "Attack": { "length": 0.9 } } })"),
                         "fixture", "fixture.json"));
    // Stands in for the module's lookup, so that no table files are needed. It knows one name and
    // fails for others with the same kind of error and wording as a missing file.
    auto tables = [&](const std::string& name) -> ClipTableRef {
        if (name == "fixture")
            return fixture;
        throw SceneError(name + ".json: cannot be read");
    };
    const std::string error = loadError([&] {
        AnimatorController::parse(Json::parse(GetParam().json), "tigerAnimator",
                                  "animation/tigerAnimator.json", tables);
    });
    // The lookup's own error names only cat.json, so the missing_table row also shows that the
    // controller's file is added to errors that come from its table.
    EXPECT_THAT(error, HasSubstr("tigerAnimator.json"));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

// The keys under "locomotion" are states and the values are clips: no_idle names the clip Idle but
// leaves the state Idle without one. Thresholds of 0.7 for walking and 0.5 for running are
// refused, as they would leave no range for walking. A one-shot hands back when its clip ends, and
// Swim loops without an end, so it is refused there; only a held trigger may use it.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadController,
    ::testing::Values(
        BadTable{"no_table", R"({ "locomotion": { "Idle": "Idle" } })",
                 "needs the name of its clip \"table\""},
        BadTable{"missing_table", R"({ "table": "cat", "locomotion": { "Idle": "Idle" } })",
                 "cat.json: cannot be read"},
        BadTable{"no_idle", R"({ "table": "fixture", "locomotion": { "Walk": "Idle" } })",
                 "locomotion: needs an \"Idle\" clip"},
        BadTable{"unknown_locomotion_clip",
                 R"({ "table": "fixture", "locomotion": { "Idle": "Idle", "Run": "Sprint" } })",
                 "locomotion: clip \"Sprint\" is not in table \"fixture\""},
        BadTable{"thresholds_out_of_order",
                 R"({ "table": "fixture",
                      "locomotion": { "Idle": "Idle", "walkAbove": 0.7, "runAbove": 0.5 } })",
                 "expected 0 <= walkAbove <= runAbove"},
        BadTable{"unknown_trigger_clip",
                 R"({ "table": "fixture", "locomotion": { "Idle": "Idle" },
                      "triggers": { "Swimming": { "clip": "Dive", "hold": true } } })",
                 "trigger \"Swimming\": clip \"Dive\" is not in table \"fixture\""},
        BadTable{"looping_one_shot",
                 R"({ "table": "fixture", "locomotion": { "Idle": "Idle" },
                      "triggers": { "JumpAttack": { "clip": "Swim" } } })",
                 "trigger \"JumpAttack\": a one-shot plays its clip once; clip \"Swim\" loops"},
        BadTable{"unknown_trigger_key",
                 R"({ "table": "fixture", "locomotion": { "Idle": "Idle" },
                      "triggers": { "JumpAttack": { "clip": "Attack", "then": "Idle" } } })",
                 "trigger \"JumpAttack\": unknown key \"then\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stripes::test
