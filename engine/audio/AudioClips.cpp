/*
 * Reads the sound clips file into a map of shared clips and looks them up by name. Parsing checks
 * each clip by itself and then the length of all together, throwing a SceneError at the first
 * fault. The map holds clips that can still be changed; find hands them out as const, edit does
 * not.
 */
#include "engine/audio/AudioClips.h"

#include "engine/core/JsonFile.h"

namespace stripes {
namespace {

[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw SceneError(file + ": " + what);
}

void readClip(AudioClip& clip, const Json& j, const std::string& file) {
    const std::string where = "clip \"" + clip.name + "\": ";
    if (!j.is_object())
        fail(file, where + "a clip is { \"length\": seconds, \"synth\": {...} }");
    for (auto& [key, value] : j.items()) {
        if (key != "length" && key != "synth")
            fail(file, where + "unknown key \"" + key + "\"");
    }
    if (!j.contains("length") || !j["length"].is_number())
        fail(file, where + "needs a \"length\"");
    clip.length = j["length"].get<double>();
    // The negated form turns away a NaN as well as 0 and negative lengths.
    if (!(clip.length > 0.0 && clip.length <= AudioClip::kLongest)) {
        fail(file, where + "the length must be above 0 s and at most " +
                       Json(AudioClip::kLongest).dump() + " s");
    }
    if (j.contains("synth")) {
        if (!j["synth"].is_object())
            fail(file, where + "\"synth\" is a JSON object");
        clip.synth = j["synth"];
    }
}

}  // namespace

AudioClips AudioClips::parse(const Json& data, const std::string& file) {
    // With "clips" known to be present, a size of 1 means there is no other key at the top level.
    if (!data.is_object() || !data.contains("clips") || !data["clips"].is_object() ||
        data.size() != 1) {
        fail(file, "the clips file is { \"clips\": { name: clip, ... } }");
    }
    AudioClips clips;
    double total = 0.0;
    for (auto& [name, value] : data["clips"].items()) {
        // The 0 is a placeholder: add returns the very clip stored in the map, and readClip fills
        // it in there.
        auto clip = clips.add(name, 0.0);
        readClip(*clip, value, file);
        total += clip->length;
    }
    // Two clips of 600 s just fit; any third one goes over, with or without "synth".
    if (total > AudioClip::kLongestTogether) {
        fail(file, "the clips last " + Json(total).dump() + " s together, more than " +
                       Json(AudioClip::kLongestTogether).dump() + " s");
    }
    return clips;
}

AudioClips AudioClips::load(const std::filesystem::path& file) {
    return parse(readJsonFile(file.string()), file.string());
}

std::shared_ptr<AudioClip> AudioClips::add(std::string name, double length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = length;
    // Replacing a name only drops the map's handle, so whoever holds the old clip keeps it.
    clips_[std::move(name)] = clip;
    return clip;
}

AudioClipRef AudioClips::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

// Changes reach everyone who already got this clip from find, since both share one object.
std::shared_ptr<AudioClip> AudioClips::edit(std::string_view name) {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

}  // namespace stripes
