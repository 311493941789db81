#pragma once
// What a clip moves on the object that plays it, key by key: the UI rectangle's anchored
// position, the transform's local scale, or the alpha of its graphic's colour. Between two
// keys the value eases in and out (smoothstep); before the first key it holds the first
// value and after the last the last, so a clip that has ended keeps its final pose.
//
// In a clip table, "tracks" maps a property to its keys, each [time, values...]:
//   "tracks": { "anchoredPosition": [[0, 0, -200], [0.4, 0, 0]],   // time, x, y
//               "scale": [[0, 1, 0, 1], [0.4, 1, 1, 1]],             // time, x, y, z
//               "alpha": [[0, 0], [0.3, 1]] }                         // time, alpha
#include <string>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"

namespace stripes {

class DataReader;

enum class TrackProperty { AnchoredPosition, Scale, Alpha };

struct Keyframe {
    double time = 0.0;
    Vec3 value{0.f};  // as many components as the property has
};

struct ClipTrack {
    TrackProperty property = TrackProperty::Alpha;
    std::vector<Keyframe> keys;  // at least one, in time order

    Vec3 sample(double time) const;
};

// Reads a clip's "tracks"; bad names, arities and times outside 0..length are a SceneError.
std::vector<ClipTrack> readClipTracks(const Json& tracks, const std::string& clip, double length,
                                      const DataReader& reader);

}  // namespace stripes
