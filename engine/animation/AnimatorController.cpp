/*
 * Builds a controller from JSON and refuses data that the Animator could not play. The table is
 * fetched first, because the locomotion clips and the triggers are then checked against it by
 * name. Any problem ends the parse with an error that gives the file and the place in it. Thanks
 * to these checks, the Animator looks up clips without testing the result.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/DataReader.h"
#include "engine/core/JsonFile.h"

namespace stripes {
namespace {

class Reader : public DataReader {
  public:
    using DataReader::DataReader;

    // A missing key and an empty string both give an empty result, so callers test for empty to
    // find a clip that was not named.
    std::string text(const Json& j, const char* key, const std::string& where) const {
        if (!j.contains(key))
            return {};
        if (!j[key].is_string())
            fail(where, "\"" + std::string(key) + "\" is a clip name");
        return j[key].get<std::string>();
    }
    float number(const Json& j, const char* key, float fallback, const std::string& where) const {
        if (!j.contains(key))
            return fallback;
        // The type is tested before the value is read, so that a wrong type is reported with its
        // place in the file.
        if (!j[key].is_number() || !isSaneNumber(j[key].get<double>()))
            fail(where, "\"" + std::string(key) + "\" is a number from -1e6 to 1e6");
        return j[key].get<float>();
    }
    const Clip& clip(const ClipTable& table, const std::string& name,
                     const std::string& where) const {
        const Clip* c = table.find(name);
        if (!c)
            fail(where, "clip \"" + name + "\" is not in table \"" + table.name() + "\"");
        return *c;
    }
};

Locomotion readLocomotion(const Json& j, const ClipTable& table, const Reader& r) {
    const std::string where = "locomotion: ";
    if (!j.is_object())
        r.fail(where, "expected { \"Idle\": clip, ... }");
    // Refusing unknown keys catches misspellings: \"walkabove\" would otherwise go unnoticed and
    // leave the default in force.
    r.onlyKeys(j, {"Idle", "Walk", "Run", "Crouch", "Jump", "walkAbove", "runAbove"}, where);
    Locomotion l;
    l.idle = r.text(j, "Idle", where);
    l.walk = r.text(j, "Walk", where);
    l.run = r.text(j, "Run", where);
    l.crouch = r.text(j, "Crouch", where);
    l.jump = r.text(j, "Jump", where);
    if (l.idle.empty())
        r.fail(where, "needs an \"Idle\" clip");
    // A missing walk or run clip falls back on the slower one.
    if (l.walk.empty())
        l.walk = l.idle;
    // Must come after walk is filled in. With only Idle \"stand\" given, walk becomes \"stand\"
    // and run then copies it; in the other order run would stay empty.
    if (l.run.empty())
        l.run = l.walk;
    // Crouch and Jump have no fallback and may stay empty, which the Animator takes as not having
    // that pose.
    for (const std::string* name : {&l.idle, &l.walk, &l.run, &l.crouch, &l.jump}) {
        if (!name->empty())
            r.clip(table, *name, where);
    }
    l.walkAbove = r.number(j, "walkAbove", l.walkAbove, where);
    l.runAbove = r.number(j, "runAbove", l.runAbove, where);
    // Checked after defaults are applied, so giving one limit can clash with the default of the
    // other. The Animator tests run first: with walkAbove 0.5 and runAbove 0.3, walk could never
    // be chosen, so that is refused. Equal limits pass and go straight from idle to run.
    if (l.walkAbove < 0.f || l.runAbove < l.walkAbove) {
        r.fail(where, "expected 0 <= walkAbove <= runAbove");
    }
    return l;
}

AnimatorTrigger readTrigger(const std::string& name, const Json& j, const ClipTable& table,
                            const Reader& r) {
    const std::string where = "trigger \"" + name + "\": ";
    if (!j.is_object())
        r.fail(where, "expected { \"clip\": name, \"hold\": false }");
    r.onlyKeys(j, {"clip", "hold"}, where);
    AnimatorTrigger t;
    t.clip = r.text(j, "clip", where);
    if (t.clip.empty())
        r.fail(where, "needs a \"clip\"");
    if (j.contains("hold")) {
        if (!j["hold"].is_boolean())
            r.fail(where, "\"hold\" is true or false");
        t.hold = j["hold"].get<bool>();
    }
    const Clip& clip = r.clip(table, t.clip, where);
    // The Animator leaves a one-shot when its clip stops playing. A looping clip would never stop
    // and would block the other triggers and locomotion, so looping is allowed only with hold.
    if (!t.hold && clip.loop) {
        r.fail(where, "a one-shot plays its clip once; clip \"" + t.clip + "\" loops");
    }
    return t;
}

}  // namespace

AnimatorController AnimatorController::parse(const Json& data, std::string name,
                                             const std::string& file, const TableLookup& tables) {
    Reader r(file);
    if (!data.is_object())
        r.fail("", "an animator controller is a JSON object");
    r.onlyKeys(data, {"table", "locomotion", "triggers"}, "");
    const std::string tableName = r.text(data, "table", "");
    if (tableName.empty())
        r.fail("", "needs the name of its clip \"table\"");
    AnimatorController c;
    c.name_ = std::move(name);
    // The lookup's error is about the table's own file; catching it adds which controller asked
    // for the table.
    try {
        c.table_ = tables(tableName);
    } catch (const SceneError& e) {
        r.fail("", "table \"" + tableName + "\": " + e.what());
    }
    if (!data.contains("locomotion"))
        r.fail("", "needs \"locomotion\" clips");
    c.locomotion_ = readLocomotion(data["locomotion"], *c.table_, r);
    // Triggers are optional. A controller without them plays locomotion only.
    if (data.contains("triggers")) {
        if (!data["triggers"].is_object())
            r.fail("", "\"triggers\" is { name: trigger, ... }");
        for (auto& [trigger, value] : data["triggers"].items()) {
            c.triggers_[trigger] = readTrigger(trigger, value, *c.table_, r);
        }
    }
    return c;
}

AnimatorController AnimatorController::load(const std::filesystem::path& file, std::string name,
                                            const TableLookup& tables) {
    // The path is passed on only to name the file in errors; parse itself reads no controller
    // file.
    return parse(readJsonFile(file.string()), std::move(name), file.string(), tables);
}

// Null means an unknown name. The pointer leads into this controller and is good only while the
// controller lives.
const AnimatorTrigger* AnimatorController::trigger(std::string_view name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? nullptr : &it->second;
}

}  // namespace stripes
