/*
 * Builds clip tables, either from JSON or from clips already in memory. Data read from a file is
 * checked as it is read and the first fault ends the load through DataReader::fail, while the
 * constructor repairs what it is given. Both ways leave the events of a clip sorted and its length
 * at least kShortestClip, which ClipPlayback relies on when it steps through a pass.
 */
#include "engine/animation/ClipTable.h"

#include <algorithm>

#include "engine/animation/DataReader.h"
#include "engine/core/JsonFile.h"

namespace stripes {
namespace {

void sortByTime(std::vector<ClipEvent>& events) {
    // Stable, so events with equal times fire in the order they were listed.
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

ClipEvent readEvent(const Json& j, const Clip& clip, size_t index, const DataReader& r) {
    const std::string where = "clip \"" + clip.name + "\": event " + std::to_string(index) + ": ";
    if (!j.is_object())
        r.fail(where, "an event is { \"time\": seconds, \"call\": name }");
    r.onlyKeys(j, {"time", "call"}, where);
    if (!j.contains("time") || !j["time"].is_number())
        r.fail(where, "needs a \"time\"");
    if (!j.contains("call") || !j["call"].is_string() || j["call"].get<std::string>().empty()) {
        r.fail(where, "needs the name of the operation to \"call\"");
    }
    ClipEvent e{j["time"].get<double>(), j["call"].get<std::string>()};
    // Both ends belong to the clip: in one of 0.9 s an event at 0.9 is accepted, one at 0.91 is
    // not.
    if (e.time < 0.0 || e.time > clip.length) {
        r.fail(where, "time " + j["time"].dump() + " is outside the clip (0 to " +
                          Json(clip.length).dump() + " s)");
    }
    return e;
}

Clip readClip(const std::string& name, const Json& j, const DataReader& r) {
    const std::string where = "clip \"" + name + "\": ";
    if (!j.is_object())
        r.fail(where, "a clip is { \"length\": seconds, ... }");
    r.onlyKeys(j, {"length", "loop", "events", "tracks"}, where);
    Clip clip;
    clip.name = name;
    // The length comes before events and tracks because their times are checked against it.
    if (!j.contains("length") || !j["length"].is_number())
        r.fail(where, "needs a \"length\"");
    clip.length = j["length"].get<double>();
    // Written as a negated >= so that a NaN fails too.
    if (!(clip.length >= ClipTable::kShortestClip) || !isSaneNumber(clip.length)) {
        r.fail(where,
               "the length must be from " + Json(ClipTable::kShortestClip).dump() + " s to 1e6 s");
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean())
            r.fail(where, "\"loop\" is true or false");
        clip.loop = j["loop"].get<bool>();
    }
    if (j.contains("events")) {
        const Json& events = j["events"];
        if (!events.is_array())
            r.fail(where, "\"events\" is a list");
        for (size_t i = 0; i < events.size(); ++i) {
            clip.events.push_back(readEvent(events[i], clip, i, r));
        }
        // ClipPlayback stops its search at the first event past the current step, so an event out
        // of order would be missed.
        sortByTime(clip.events);
    }
    if (j.contains("tracks"))
        clip.tracks = readClipTracks(j["tracks"], name, clip.length, r);
    return clip;
}

}  // namespace

ClipTable::ClipTable(std::string name, std::vector<Clip> clips) : name_(std::move(name)) {
    for (Clip& c : clips) {
        sortByTime(c.events);
        // A length of 0 becomes 0.001; with 0, a looping clip would never use up the time in
        // ClipPlayback::advance.
        c.length = std::max(c.length, kShortestClip);
        // The key is copied first, since the move on the next line empties c.name. Of two clips
        // with the same name the later one stays.
        std::string key = c.name;
        clips_[key] = std::move(c);
    }
}

ClipTable ClipTable::parse(const Json& data, std::string name, const std::string& file) {
    DataReader r(file);
    if (!data.is_object() || !data.contains("clips") || !data["clips"].is_object()) {
        r.fail("", "a clip table is { \"clips\": { name: clip, ... } }");
    }
    r.onlyKeys(data, {"clips"}, "");
    ClipTable table;
    table.name_ = std::move(name);
    for (auto& [clipName, clip] : data["clips"].items()) {
        table.clips_[clipName] = readClip(clipName, clip, r);
    }
    return table;
}

ClipTable ClipTable::load(const std::filesystem::path& file, std::string name) {
    return parse(readJsonFile(file.string()), std::move(name), file.string());
}

// The pointer leads into the table's own map, so it is good only while the table lives.
const Clip* ClipTable::find(std::string_view clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace stripes
