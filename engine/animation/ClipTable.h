#pragma once
// A clip table: the clips one kind of object can play, by name, with their length, whether
// they loop and the named events at times within them. Data, one file each:
//
//   assets/animation/<table>.json
//   { "clips": {
//       "Idle":       { "length": 1.0, "loop": true },
//       "JumpAttack": { "length": 0.9, "events": [ { "time": 0.9, "call": "EndOfAttack" } ] } } }
//
// "loop" is false when left out. An event calls the operation named by "call" on the
// behaviours of the object that plays the clip. "tracks" (ClipTrack.h) are the keyframes of
// what the clip moves on that object.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ClipTrack.h"
#include "engine/core/LoadContext.h"

namespace stripes {

struct ClipEvent {
    double time = 0.0;  // seconds from the clip's start, 0 to its length
    std::string call;   // the operation reached by name
};

struct Clip {
    std::string name;
    double length = 0.0;
    bool loop = false;
    std::vector<ClipEvent> events;  // in time order
    std::vector<ClipTrack> tracks;
};

class ClipTable {
  public:
    // A pass must take some time, or a looping clip would get nowhere.
    static constexpr double kShortestClip = 0.001;

    ClipTable() = default;
    ClipTable(std::string name, std::vector<Clip> clips);

    // Reads a table; unknown keys, bad lengths and events outside their clip are a
    // SceneError naming `file`.
    static ClipTable parse(const Json& data, std::string name, const std::string& file);
    static ClipTable load(const std::filesystem::path& file, std::string name);

    const std::string& name() const { return name_; }
    const Clip* find(std::string_view clip) const;  // null when the table has no such clip
    const std::map<std::string, Clip, std::less<>>& clips() const { return clips_; }

  private:
    std::string name_;
    std::map<std::string, Clip, std::less<>> clips_;
};

// Tables are shared by every object that plays them and never change once loaded.
using ClipTableRef = std::shared_ptr<const ClipTable>;

}  // namespace stripes
