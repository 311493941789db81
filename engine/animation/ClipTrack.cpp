/*
 * Reads the keyframes of a clip and works out a track's value at a given time. Reading refuses
 * empty key lists and keys out of time order, so sampling can walk neighbouring pairs without
 * checking them again.
 */
#include "engine/animation/ClipTrack.h"

#include <algorithm>

#include "engine/animation/DataReader.h"

namespace stripes {
namespace {

struct PropertyName {
    const char* name;
    TrackProperty property;
    int components;
};

constexpr PropertyName kProperties[] = {
    {"anchoredPosition", TrackProperty::AnchoredPosition, 2},
    {"scale", TrackProperty::Scale, 3},
    {"alpha", TrackProperty::Alpha, 1},
};

Keyframe readKey(const Json& j, int components, double length, const std::string& where,
                 const DataReader& r) {
    // One number more than the property has components, for the time: a scale key holds 4 numbers,
    // an alpha key 2.
    if (!j.is_array() || j.size() != size_t(components + 1) ||
        !std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); })) {
        r.fail(where, "a key is [time, then " + std::to_string(components) + " number" +
                          (components > 1 ? "s" : "") + "]");
    }
    Keyframe key;
    key.time = j[0].get<double>();
    if (key.time < 0.0 || key.time > length) {
        r.fail(where,
               "time " + j[0].dump() + " is outside the clip (0 to " + Json(length).dump() + " s)");
    }
    // Components the property lacks stay 0, as Keyframe sets them.
    for (int i = 0; i < components; ++i)
        key.value[i] = j[size_t(i + 1)].get<float>();
    return key;
}

}  // namespace

Vec3 ClipTrack::sample(double time) const {
    if (keys.empty())
        return Vec3(0.f);
    if (time <= keys.front().time)
        return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        // Strictly less, so two keys at the same time never form the pair and the division below
        // cannot be by zero. At a time shared by two later keys the value jumps to the second
        // one's.
        if (time < b.time) {
            const float t = float((time - a.time) / (b.time - a.time));
            // Smoothstep: for alpha keys [0, 0] and [0.3, 1], time 0.075 gives t = 0.25 and 0.0625
            // * 2.5 = 0.156, while the midpoint 0.15 gives exactly half.
            return glm::mix(a.value, b.value, t * t * (3.f - 2.f * t));
        }
    }
    return keys.back().value;
}

std::vector<ClipTrack> readClipTracks(const Json& tracks, const std::string& clip, double length,
                                      const DataReader& r) {
    const std::string where = "clip \"" + clip + "\": tracks: ";
    if (!tracks.is_object())
        r.fail(where, "\"tracks\" maps a property to its keys");
    std::vector<ClipTrack> out;
    for (const auto& item : tracks.items()) {
        const std::string& name = item.key();
        const Json& keys = item.value();
        const auto* p = std::find_if(std::begin(kProperties), std::end(kProperties),
                                     [&](const PropertyName& n) { return name == n.name; });
        if (p == std::end(kProperties)) {
            r.fail(where, "unknown property \"" + name + "\" (anchoredPosition, scale or alpha)");
        }
        const std::string at = where + name + ": ";
        if (!keys.is_array() || keys.empty())
            r.fail(at, "needs a list of at least one key");
        ClipTrack track;
        track.property = p->property;
        for (const Json& key : keys)
            track.keys.push_back(readKey(key, p->components, length, at, r));
        // Keys are refused rather than sorted when a time goes backwards; equal times pass, which
        // allows a sudden step in the value.
        if (!std::is_sorted(track.keys.begin(), track.keys.end(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; })) {
            r.fail(at, "keys must be in time order");
        }
        out.push_back(std::move(track));
    }
    return out;
}

}  // namespace stripes
